// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "flow/CommandLine.h"
#include "flow/ProgramFiles.h"
#include "qt/QtApp.h"
#include "qt/QtSettingsStore.h"
#include "qt/XdgFolders.h"

namespace lodrin::qt {
namespace {

// The build tree keeps everything in the executable's folder; an installed
// program reads its own files from PREFIX/share/lodrin and keeps the
// players' files in the user's data folder; --folder names one folder for
// both, made absolute. Finding them makes nothing.
TEST(ResolveFolders, BuildTreeInstalledAndNamed) {
    QTemporaryDir scratch;
    const QString root = scratch.path();
    const QString build = root + "/build/release/bin";
    const QString prefix = root + "/prefix";
    const QString data = root + "/home/.local/share/Lodrin";
    for (const QString& dir : {build, prefix + "/bin", prefix + "/share/lodrin"})
        ASSERT_TRUE(QDir().mkpath(dir));

    const Folders fromBuild = ResolveFolders("", build, data);
    EXPECT_EQ(fromBuild.program, build);
    EXPECT_EQ(fromBuild.data, build);
    EXPECT_FALSE(QDir(data).exists());

    const Folders installed = ResolveFolders("", prefix + "/bin", data);
    EXPECT_EQ(installed.program, prefix + "/share/lodrin");
    EXPECT_EQ(installed.data, data);
    EXPECT_FALSE(QDir(data).exists());

    for (const QString& exe : {build, prefix + "/bin"}) {
        const Folders named = ResolveFolders(root + "/games", exe, data);
        EXPECT_EQ(named.program, root + "/games");
        EXPECT_EQ(named.data, root + "/games");
        const Folders relative = ResolveFolders("relative", exe, data);
        EXPECT_EQ(relative.program, QDir("relative").absolutePath());
        EXPECT_EQ(relative.data, QDir("relative").absolutePath());
    }

    // A "bin" folder without share/lodrin beside it is a build tree.
    const QString loose = root + "/loose/bin";
    ASSERT_TRUE(QDir().mkpath(loose));
    EXPECT_EQ(ResolveFolders("", loose, data).program, loose);
}

// Sets an environment variable for one scope, and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A relative base folder counts as none: the default under the home folder
// is used, never a folder under wherever the game was started.
TEST(XdgFolders, ARelativeValueIsIgnored) {
    QTemporaryDir home;
    const ScopedVariable homeVariable("HOME", home.path().toUtf8());
    const struct {
        std::optional<QByteArray> value;
        QString data;
        QString config;
    } cases[] = {
        {std::nullopt, home.path() + "/.local/share", home.path() + "/.config"},
        {QByteArray(""), home.path() + "/.local/share", home.path() + "/.config"},
        {QByteArray("relative"), home.path() + "/.local/share", home.path() + "/.config"},
        {QByteArray("./x/y"), home.path() + "/.local/share", home.path() + "/.config"},
        {QByteArray("/srv/base"), "/srv/base", "/srv/base"},
    };
    for (const auto& c : cases) {
        const ScopedVariable data("XDG_DATA_HOME", c.value);
        const ScopedVariable config("XDG_CONFIG_HOME", c.value);
        const std::string value = c.value ? c.value->toStdString() : "(unset)";
        EXPECT_EQ(DataHome(), c.data) << value;
        EXPECT_EQ(ConfigHome(), c.config) << value;
        EXPECT_EQ(UserDataFolder(), c.data + "/Lodrin") << value;
        EXPECT_EQ(QtSettingsStore::DefaultDirectory(), c.config + "/Lodrin") << value;
    }
}

class PlayerFolder : public ::testing::Test {
protected:
    QTemporaryDir scratch;
    QString Path(const QString& name) const { return scratch.path() + "/" + name; }
    void MakeFile(const QString& name) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(Path("games")));
        MakeFile("file");
        ASSERT_TRUE(QFile::link(Path("nowhere"), Path("dangling")));
    }
    QStringList Listing() const {
        QStringList all;
        for (const QFileInfo& f : QDir(scratch.path())
                                      .entryInfoList(QDir::AllEntries | QDir::System |
                                                     QDir::NoDotAndDotDot | QDir::Hidden))
            all << f.fileName();
        return all;
    }
};

TEST_F(PlayerFolder, UsableWhenItIsAWritableFolderOrCanBeMade) {
    const struct {
        QString folder;
        QString problem;
    } cases[] = {
        {"games", ""},
        {"missing", ""},
        {"missing/deeper", ""},
        {"games/../missing", ""},
        {"file", "it is not a folder"},
        {"dangling", "it is a link to nothing"},
        {"file/inside", "it cannot be made: " + Path("file") + " is not a folder"},
        {"dangling/inside", "it cannot be made: " + Path("dangling") + " is a link to nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerFolderProblem(Path(c.folder)), c.problem) << c.folder.toStdString();
}

// --check-files says why a folder cannot be used, exits non-zero for it, and
// makes nothing.
TEST_F(PlayerFolder, CheckFilesTellsAnUnusableFolderAndMakesNothing) {
    const QString program = QStringLiteral(LODRIN_PROGRAM_FOLDER);
    const QStringList before = Listing();
    const struct {
        Folders folders;
        int status;
        QString unusable;  // the line that tells why, empty when none
    } cases[] = {
        {{program, Path("games")}, 0, ""},
        {{program, Path("missing")}, 0, ""},
        {{program, Path("file")}, 1, "unusable " + Path("file") + ": it is not a folder"},
        {{program, Path("dangling")},
         1,
         "unusable " + Path("dangling") + ": it is a link to nothing"},
        {{Path("missing"), Path("missing")}, 1, "unusable " + Path("missing") + ": it is missing"},
        {{Path("file"), Path("games")}, 1, "unusable " + Path("file") + ": it is not a folder"},
    };
    for (const auto& c : cases) {
        char* text = nullptr;
        std::size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        const int status = CheckFiles(c.folders, out);
        std::fclose(out);
        const QString report = QString::fromUtf8(text, static_cast<qsizetype>(size));
        std::free(text);
        const std::string name = c.folders.data.toStdString();
        EXPECT_EQ(status, c.status) << name << "\n" << report.toStdString();
        const QStringList lines = report.split('\n');
        EXPECT_EQ(lines.value(0), "Program files: " + c.folders.program) << name;
        EXPECT_EQ(lines.value(1), "Player files: " + c.folders.data) << name;
        if (c.unusable.isEmpty()) {
            EXPECT_FALSE(report.contains("unusable")) << report.toStdString();
        }
        // The program folder of the build holds every file, the Expert's
        // weights among them.
        if (c.folders.program == program) {
            EXPECT_TRUE(lines.contains("ok      expert.net")) << report.toStdString();
            EXPECT_TRUE(lines.contains("ok      race.net")) << report.toStdString();
        } else {
            EXPECT_TRUE(lines.contains(c.unusable)) << report.toStdString();
        }
    }
    EXPECT_EQ(Listing(), before);
}

// --check-files lists the program's files from the program's own table, in
// its order, each found in the build's program folder; a picture that cannot
// be decoded counts as missing.
TEST_F(PlayerFolder, CheckFilesListsEveryFileOfTheProgramsTable) {
    auto check = [&](const QString& program, int& status) {
        char* text = nullptr;
        std::size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        status = CheckFiles({program, Path("games")}, out);
        std::fclose(out);
        QStringList lines = QString::fromUtf8(text, static_cast<qsizetype>(size)).split('\n');
        std::free(text);
        return lines.mid(2, lines.size() - 3);  // after the folders, before the last newline
    };
    int status = -1;
    const QStringList lines = check(QStringLiteral(LODRIN_PROGRAM_FOLDER), status);
    EXPECT_EQ(status, 0);
    QStringList expected;
    for (const ProgramFile& file : ProgramFiles())
        expected << QStringLiteral("ok      ") + QString::fromLatin1(file.name);
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(expected.contains("ok      manual-board.png"));

    // A copy of the folder with a manual picture that is no picture.
    const QDir copy(Path("program"));
    ASSERT_TRUE(QDir().mkpath(copy.path()));
    for (const ProgramFile& file : ProgramFiles())
        ASSERT_TRUE(QFile::copy(QStringLiteral(LODRIN_PROGRAM_FOLDER "/") + file.name,
                                copy.filePath(QString::fromLatin1(file.name))));
    QFile broken(copy.filePath("manual-history.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture");
    broken.close();
    const QStringList damaged = check(copy.path(), status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(damaged.contains("missing manual-history.png")) << damaged.join('\n').toStdString();
    EXPECT_EQ(damaged.filter("missing").size(), 1);
}

// The options of Qt's own that the game's command line passes over are the
// ones Qt takes: started with each, Qt leaves nothing of it. "-display" and
// "-geometry" are taken by the X11 platform only, so they are not tried
// under the offscreen one.
TEST(QtOptions, ThoseThatPassThroughAreTakenByQt) {
    const QStringList lines[] = {
        {"-platform", "offscreen"},
        {"-platformpluginpath", "/nowhere"},
        {"-platformtheme", "none"},
        {"-plugin", "none"},
        {"-qwindowgeometry", "100x100"},
        {"-qwindowicon", "none.png"},
        {"-qwindowtitle", "Title"},
        {"-reverse"},
        {"-session", "s1"},
        {"-style", "fusion"},
        {"-style=fusion"},
        {"-stylesheet", "/nowhere.qss"},
        {"-stylesheet=/nowhere.qss"},
        {"-widgetcount"},
        {"-qmljsdebugger=port:1234"},
    };
    for (const QStringList& words : lines) {
        const std::string line = words.join(' ').toStdString();
        std::vector<std::string> args;
        for (const QString& w : words) args.push_back(w.toStdString());
        args.push_back("--check-files");
        const CommandLine parsed = ParseCommandLine(args);
        EXPECT_EQ(parsed.refusal, "") << line;
        EXPECT_EQ(parsed.run, RunKind::CheckFiles) << line;

        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(LODRIN_QT_OPTIONS_PROBE), words + QStringList{"--check-files"});
        ASSERT_TRUE(probe.waitForFinished(30000)) << line;
        EXPECT_EQ(probe.exitCode(), 0) << line;
        EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()), "--check-files\n") << line;
    }
}

// The game itself, started with no display at all: the options that end the
// run and a refused line never need one.
class WithoutADisplay : public ::testing::Test {
protected:
    QTemporaryDir home;

    struct Run {
        int status;
        QString out;
        QString err;
    };
    Run Lodrin(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QStringLiteral(LODRIN_PROGRAM_FOLDER "/lodrin"), args);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(WithoutADisplay, CheckFilesHelpAndRefusals) {
    const Run check = Lodrin({"--check-files"});
    EXPECT_EQ(check.status, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_TRUE(check.out.startsWith("Program files: " LODRIN_PROGRAM_FOLDER "\n"))
        << check.out.toStdString();

    const Run help = Lodrin({"-platform", "xcb", "-reverse", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("usage: lodrin")) << help.out.toStdString();

    for (const QStringList& args : {QStringList{"-x"}, QStringList{"foo"}, QStringList{"--folder="},
                                    QStringList{"--folder", ""}, QStringList{"--folder", "--help"},
                                    QStringList{"--folder", "A", "--folder", "B"}}) {
        const Run r = Lodrin(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage: lodrin")) << r.err.toStdString();
        EXPECT_EQ(r.out, "");
    }
    // Nothing was made for any of them, not even the data folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// Installed as Debian installs games: PREFIX/games and PREFIX/share/games.
TEST(ResolveFolders, InstalledAsAGame) {
    QTemporaryDir scratch;
    const QString root = scratch.path();
    const QString data = root + "/home/.local/share/Lodrin";
    const QString usr = root + "/usr";
    for (const QString& dir : {usr + "/games", usr + "/share/games/lodrin"})
        ASSERT_TRUE(QDir().mkpath(dir));
    const Folders installed = ResolveFolders("", usr + "/games", data);
    EXPECT_EQ(installed.program, usr + "/share/games/lodrin");
    EXPECT_EQ(installed.data, data);
    const Folders named = ResolveFolders(root + "/mine", usr + "/games", data);
    EXPECT_EQ(named.program, root + "/mine");
    // share/lodrin beside games is not where a game's files are looked for.
    const QString other = root + "/other";
    ASSERT_TRUE(QDir().mkpath(other + "/games"));
    ASSERT_TRUE(QDir().mkpath(other + "/share/lodrin"));
    EXPECT_EQ(ResolveFolders("", other + "/games", data).program, other + "/games");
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
