#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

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

}  // namespace
}  // namespace lodrin::qt
