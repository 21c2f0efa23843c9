/*
 * Checks the settings store against real files in a temporary folder. A value is addressed by
 * program, section and key, and a read of something not stored gives the caller's default. Most
 * tests save and flush with one store, then open a second on the same folder, so that the answers
 * must come from disk and not from the first one's memory.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "qt/QtSettingsStore.h"

namespace lodrin::qt {
namespace {

class QtSettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // A subfolder that does not exist yet, so the store has to make it.
    QString Folder() const { return dir.path() + "/config"; }
};

TEST_F(QtSettingsStoreTest, ValuesSurviveToTheNextRun) {
    {
        QtSettingsStore store(Folder());
        EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "-1");
        store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "7");
        store.SaveSetting("Lodrin", "ThreeD", "Ann", "False");
        // The commas must come back as one string, neither split into a list nor cut at the first.
        store.SaveSetting("Lodrin", "Ann", "Toolbar1", "2,1,-3,4,5,6,7,8,9,10,11,12,13");
        EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "7");
        store.Flush();
    }
    QtSettingsStore next(Folder());
    EXPECT_EQ(next.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "7");
    EXPECT_EQ(next.GetSetting("Lodrin", "ThreeD", "Ann", "True"), "False");
    EXPECT_EQ(next.GetSetting("Lodrin", "Ann", "Toolbar1", ""), "2,1,-3,4,5,6,7,8,9,10,11,12,13");
    EXPECT_EQ(next.GetSetting("Lodrin", "Speed", "Bob.Dice", "5"), "5");
}

TEST_F(QtSettingsStoreTest, FlushTellsWhetherTheFileWasWritten) {
    QtSettingsStore store(Folder());
    store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "7");
    EXPECT_TRUE(store.Flush());

    // A folder that cannot be made, even by the superuser: a file stands in
    // its way.
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtSettingsStore blocked(dir.path() + "/file/config");
    blocked.SaveSetting("Lodrin", "Speed", "Ann.Dice", "7");
    // A failed write is reported by the return value, not by an exception.
    EXPECT_FALSE(blocked.Flush());
}

TEST_F(QtSettingsStoreTest, DeletedKeysAreGoneAndOthersStay) {
    QtSettingsStore store(Folder());
    store.SaveSetting("Lodrin", "Speed", "Ann", "7");
    store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "3");
    // "Ann" is also the beginning of "Ann.Dice"; only the whole key may match.
    store.DeleteSetting("Lodrin", "Speed", "Ann");
    store.DeleteSetting("Lodrin", "Speed", "Nobody");  // nothing to delete
    store.Flush();
    QtSettingsStore next(Folder());
    EXPECT_EQ(next.GetSetting("Lodrin", "Speed", "Ann", "none"), "none");
    EXPECT_EQ(next.GetSetting("Lodrin", "Speed", "Ann.Dice", "none"), "3");
}

TEST_F(QtSettingsStoreTest, WritesAnIniFileWithTheSectionsAndKeys) {
    QtSettingsStore store(Folder());
    store.SaveSetting("Lodrin", "Speed", "Ann.Pieces", "4");
    store.Flush();
    // Fixes the layout on disk: the program names the file, the section is the header, and the dot
    // stays in the key.
    EXPECT_EQ(store.FileOf("Lodrin"), Folder() + "/Lodrin.ini");
    QFile f(store.FileOf("Lodrin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("[Speed]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ann.Pieces=4")) << text.toStdString();
}

TEST_F(QtSettingsStoreTest, NamesWithSeparatorsAndSpacesStayApart) {
    // A slash or backslash is no group separator here: each name is its own
    // key, and no name reaches another's value.
    QtSettingsStore store(Folder());
    // "a%2Fb" is what "a/b" looks like percent-encoded, so the two would collide if a store
    // escaped the slash but not the percent sign. Each value carries its own name, which shows up
    // any mix-up.
    const char* names[] = {"Ann", "Ann Lee", "a/b", "a\\b", "a%2Fb", "Ann.Dice", "Émile"};
    for (const char* n : names) store.SaveSetting("Lodrin", "ThreeD", n, std::string("v-") + n);
    store.Flush();
    QtSettingsStore next(Folder());
    for (const char* n : names)
        EXPECT_EQ(next.GetSetting("Lodrin", "ThreeD", n, "missing"), std::string("v-") + n) << n;
    // Joined with a slash, this would be the same path as section "ThreeD" with key "a/b".
    EXPECT_EQ(next.GetSetting("Lodrin", "ThreeD/a", "b", "missing"), "missing");
    EXPECT_EQ(next.GetSetting("Lodrin", "a", "b", "missing"), "missing");
}

TEST_F(QtSettingsStoreTest, AnUnwritableFolderLosesNothingAlreadyThere) {
    QtSettingsStore store(Folder());
    store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "2");
    store.Flush();
    // Values keep answering from memory even when the file cannot be written.
    QFile::setPermissions(Folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "9");
    // The result is not checked, because root can write despite the permissions.
    store.Flush();
    EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "9");
    // Write permission must return, or the temporary folder could not be cleared away.
    QFile::setPermissions(Folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QtSettingsStore next(Folder());
    const std::string v = next.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1");
    EXPECT_TRUE(v == "2" || v == "9") << v;  // root may write anyway; never a torn value
}

}  // namespace
}  // namespace lodrin::qt
