#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include "qt/QtApp.h"

namespace lodrin::qt {
namespace {

TEST(ProgramFolder, IsTheExecutablesFolderUnlessOneIsNamed) {
    const QString exe = QStringLiteral("/opt/lodrin/bin");
    const struct {
        QStringList args;
        QString folder;
    } cases[] = {
        {{"lodrin"}, exe},
        {{"lodrin", "--folder", "/tmp/games"}, "/tmp/games"},
        {{"lodrin", "--folder=/tmp/games"}, "/tmp/games"},
        {{"lodrin", "--folder"}, exe},  // no folder after it
        {{"lodrin", "--other", "x"}, exe},
        {{"lodrin", "--folder", "relative"}, QDir("relative").absolutePath()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFolder(c.args, exe), c.folder) << c.args.join(' ').toStdString();
}

// The build tree keeps everything in the executable's folder; an installed
// program reads its own files from PREFIX/share/lodrin and keeps the
// players' files in the user's data folder, made when missing; --folder
// names one folder for both.
TEST(ResolveFolders, BuildTreeInstalledAndNamed) {
    QTemporaryDir scratch;
    const QString root = scratch.path();
    const QString build = root + "/build/release/bin";
    const QString prefix = root + "/prefix";
    const QString data = root + "/home/.local/share/Lodrin";
    for (const QString& dir : {build, prefix + "/bin", prefix + "/share/lodrin"})
        ASSERT_TRUE(QDir().mkpath(dir));

    const Folders fromBuild = ResolveFolders({"lodrin"}, build, data);
    EXPECT_EQ(fromBuild.program, build);
    EXPECT_EQ(fromBuild.data, build);
    EXPECT_FALSE(QDir(data).exists());

    const Folders installed = ResolveFolders({"lodrin"}, prefix + "/bin", data);
    EXPECT_EQ(installed.program, prefix + "/share/lodrin");
    EXPECT_EQ(installed.data, data);
    EXPECT_TRUE(QDir(data).exists());

    for (const QString& exe : {build, prefix + "/bin"}) {
        const Folders named = ResolveFolders({"lodrin", "--folder", root + "/games"}, exe, data);
        EXPECT_EQ(named.program, root + "/games");
        EXPECT_EQ(named.data, root + "/games");
    }

    // A "bin" folder without share/lodrin beside it is a build tree.
    const QString loose = root + "/loose/bin";
    ASSERT_TRUE(QDir().mkpath(loose));
    EXPECT_EQ(ResolveFolders({"lodrin"}, loose, data).program, loose);
}

// The build tree's icon is the program's own, at every size drawn; a folder
// without one leaves the icon to the desktop's theme.
TEST(ProgramIcon, TheProgramsOwnPicturesFirst) {
    const QIcon own = ProgramIcon(QStringLiteral(LODRIN_PROGRAM_FOLDER));
    ASSERT_FALSE(own.isNull());
    EXPECT_GE(own.availableSizes().size(), 4);
    EXPECT_TRUE(own.availableSizes().contains(QSize(48, 48)));

    QTemporaryDir empty;
    const QStringList themes = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({empty.path()});
    EXPECT_TRUE(ProgramIcon(empty.path()).isNull());
    QIcon::setThemeSearchPaths(themes);
}

}  // namespace
}  // namespace lodrin::qt
