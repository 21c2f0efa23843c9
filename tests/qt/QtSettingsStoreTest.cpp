// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <sstream>
#include <tuple>

#include "flow/CommandLine.h"
#include "qt/QtSettingsStore.h"
#include "store/DevelopmentPassword.h"

namespace lodrin::qt {
namespace {

// Each test gets a fresh temporary folder that is removed with the fixture. The config folder
// inside it does not exist at first, so a test starts with no settings file unless it calls
// WriteIni.
class QtSettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Folder() const { return dir.path() + "/config"; }
    QString IniFile() const { return Folder() + "/Lodrin.ini"; }
    // Writes raw text past the store, to set up content a store would not produce itself. Opening
    // with WriteOnly truncates, so a second call replaces the whole file. An ASSERT that fails
    // here leaves only this helper, not the calling test.
    void WriteIni(const QByteArray& text) const {
        ASSERT_TRUE(QDir().mkpath(Folder()));
        QFile f(IniFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Qt also reports the current user's rights as separate User flags. Masking them off leaves
    // just owner, group and other bits, so a test can compare the result exactly.
    QFileDevice::Permissions Rights() const {
        return QFile::permissions(IniFile()) &
               (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    }
};

TEST_F(QtSettingsStoreTest, ValuesSurviveToTheNextRun) {
    {
        QtSettingsStore store(Folder());
        // Nothing is stored yet, so the caller's default comes back.
        EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "-1");
        store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "7");
        store.SaveSetting("Lodrin", "ThreeD", "Ann", "False");
        // In an INI file QSettings reads unquoted commas as a list. This value has to come back as
        // one string, commas included.
        store.SaveSetting("Lodrin", "Ann", "Toolbar1", "2,1,-3,4,5,6,7,8,9,10,11,12,13");
        EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "7");
        store.Flush();
    }
    // The first store is gone by now, so these values can only come from what it left behind.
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
    EXPECT_FALSE(blocked.Flush());
}

TEST_F(QtSettingsStoreTest, DeletedKeysAreGoneAndOthersStay) {
    QtSettingsStore store(Folder());
    store.SaveSetting("Lodrin", "Speed", "Ann", "7");
    store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "3");
    // "Ann" is also the start of "Ann.Dice". Deletion has to match the whole key, or the second
    // value would go with it.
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
    EXPECT_EQ(store.FileOf("Lodrin"), Folder() + "/Lodrin.ini");
    // Reads the file directly rather than through a store, because a store that encoded and
    // decoded wrongly in matching ways would still pass its own round trip.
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
    // The names are picked to collide under a careless encoding. QSettings treats both slash and
    // backslash as separators, and "a%2Fb" looks like an already escaped "a/b", so the percent
    // sign needs escaping too.
    const char* names[] = {"Ann", "Ann Lee", "a/b", "a\\b", "a%2Fb", "Ann.Dice", "Émile"};
    // Each value carries its own name, so a shared key shows up: if "a/b" and "a\b" were one key,
    // reading "a/b" would give the later "v-a\b".
    for (const char* n : names) store.SaveSetting("Lodrin", "ThreeD", n, std::string("v-") + n);
    store.Flush();
    QtSettingsStore next(Folder());
    for (const char* n : names)
        EXPECT_EQ(next.GetSetting("Lodrin", "ThreeD", n, "missing"), std::string("v-") + n) << n;
    // With the slash as a separator, section "ThreeD/a" with key "b" would be the same path as
    // section "ThreeD" with key "a/b", and would find its value.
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
    // The result is left unchecked because it depends on who runs the test: folder permissions do
    // not stop the superuser.
    store.Flush();
    EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "9");
    // The write permission has to come back before the fixture ends, or the temporary folder could
    // not be emptied and removed.
    QFile::setPermissions(Folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QtSettingsStore next(Folder());
    const std::string v = next.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1");
    EXPECT_TRUE(v == "2" || v == "9") << v;  // root may write anyway; never a torn value
}

// A line the reading cannot parse does not make a good write a failure: the
// value reaches the file, the other keys stay, and Flush says so.
TEST_F(QtSettingsStoreTest, AMalformedLineDoesNotTurnAWriteIntoAFailure) {
    // The last header lacks its closing bracket. QSettings reports such a file as a format error,
    // so its status by itself does not tell whether a later write worked.
    WriteIni("[Speed]\nAnn.Dice=3\n[Development\nOld=1\n");
    {
        QtSettingsStore store(Folder());
        EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "3");
        EXPECT_TRUE(store.Flush());  // nothing to write
        store.SaveSetting("Lodrin", "Speed", "Bob.Dice", "4");
        EXPECT_TRUE(store.Flush());
        store.DeleteSetting("Lodrin", "Speed", "Bob.Dice");
        EXPECT_TRUE(store.Flush());
        store.SaveSetting("Lodrin", "Speed", "Cy.Dice", "5");
        EXPECT_TRUE(store.Flush());
        // Changes that change nothing.
        store.SaveSetting("Lodrin", "Speed", "Cy.Dice", "5");
        EXPECT_TRUE(store.Flush());
        store.DeleteSetting("Lodrin", "Speed", "Nobody");
        EXPECT_TRUE(store.Flush());
    }
    // Ann.Dice is still the 3 from the original text, Bob.Dice was written and then deleted, and
    // Cy.Dice was written once and saved again unchanged.
    QtSettingsStore next(Folder());
    EXPECT_EQ(next.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "3");
    EXPECT_EQ(next.GetSetting("Lodrin", "Speed", "Bob.Dice", "gone"), "gone");
    EXPECT_EQ(next.GetSetting("Lodrin", "Speed", "Cy.Dice", "-1"), "5");
}

// The same file through the command line: the change is made, and said.
TEST_F(QtSettingsStoreTest, ThePasswordCommandsSayWhatHappenedOnAMalformedFile) {
    WriteIni("[Speed]\nAnn.Dice=3\n[Development\n");
    // Runs one command as a separate run of the program would: a new store each time, destroyed
    // before the result is returned. The password prompt is replaced by a function that always
    // answers "plumex". The result is the exit status, the normal output and the error output.
    auto lodrin = [this](const std::vector<std::string>& args) {
        QtSettingsStore store(Folder());
        std::ostringstream out, err;
        const auto status = RunCommandLine(
            ParseCommandLine(args), store,
            [](const std::string&) { return std::optional<std::string>("plumex"); }, out, err);
        return std::make_tuple(status, out.str(), err.str());
    };
    EXPECT_EQ(lodrin({"--set-development-password"}),
              std::make_tuple(std::optional<int>(0),
                              std::string("The development password is set.\n"), std::string()));
    {
        QtSettingsStore store(Folder());
        EXPECT_TRUE(DevelopmentPasswordMatches(store, "plumex"));
        EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "3");
    }
    // Replaces the whole file, including the password just set. The hash now stands below the
    // malformed header.
    WriteIni("[Speed]\nAnn.Dice=3\n[Development\nPasswordHash=xyz\n");
    // Shows that the store does see a password in this file, since otherwise clearing it would
    // prove nothing. The temporary store is destroyed at the end of this statement, before the
    // command opens its own.
    ASSERT_TRUE(DevelopmentPasswordSet(*std::make_unique<QtSettingsStore>(Folder())));
    EXPECT_EQ(
        lodrin({"--clear-development-password"}),
        std::make_tuple(std::optional<int>(0),
                        std::string("The development password is cleared.\n"), std::string()));
    QtSettingsStore store(Folder());
    EXPECT_FALSE(DevelopmentPasswordSet(store));
    EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "3");
}

// The counterpart of the tests above: tolerating a malformed line must not hide a write that
// really failed.
TEST_F(QtSettingsStoreTest, AMalformedFileThatCannotBeWrittenIsAFailure) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to the superuser";
    WriteIni("[Speed]\nAnn.Dice=3\n[Development\n");
    QtSettingsStore store(Folder());
    EXPECT_EQ(store.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "3");
    QFile::setPermissions(Folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "9");
    EXPECT_FALSE(store.Flush());
    // No new change was made in between, so a failed write has to stay pending and be reported
    // again, not be forgotten after the first report.
    EXPECT_FALSE(store.Flush());  // still not written
    QFile::setPermissions(Folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The value 9 is still pending, and the same store can write it once the folder allows it.
    EXPECT_TRUE(store.Flush());
}

// The file holds the development password's hash: after every write it is
// readable and writable by its user only, also when it was there before
// with wider rights.
TEST_F(QtSettingsStoreTest, TheFileIsItsUsersOnly) {
    const auto own = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    {
        QtSettingsStore store(Folder());
        store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "7");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(Rights(), own);
        // The second write meets an existing file, where the first had to create it. Both paths
        // must end with the same rights.
        store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "8");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(Rights(), own);
    }
    ASSERT_TRUE(
        QFile::setPermissions(IniFile(), own | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QtSettingsStore store(Folder());
    // The test makes no Flush call after this, so setting the password must itself write the file
    // and narrow its rights.
    ASSERT_TRUE(SetDevelopmentPassword(store, "plumex"));
    EXPECT_EQ(Rights(), own);
}

// QSettings writes a change by itself once the program waits for events;
// the file it makes then is its user's only too, before any Flush.
TEST_F(QtSettingsStoreTest, TheWriteQtMakesByItselfIsTheUsersOnlyToo) {
    // With this mask a plainly created file gets 0666 & ~022 = 0644, readable by everyone. Under a
    // stricter mask such as 077 the check below would pass without the store doing anything.
    const mode_t before = ::umask(022);
    QtSettingsStore store(Folder());
    store.SaveSetting("Lodrin", "Speed", "Ann.Dice", "7");
    // QSettings posts itself an event when a value changes and writes when that event arrives.
    // Delivering posted events here stands in for the event loop. The old mask is put back before
    // any assertion can leave the test.
    QCoreApplication::sendPostedEvents();
    ::umask(before);
    ASSERT_TRUE(QFile::exists(IniFile()));
    EXPECT_EQ(Rights(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSettings written(IniFile(), QSettings::IniFormat);
    EXPECT_EQ(written.value("Speed/Ann.Dice").toString(), "7");
}

// What another run of the program wrote, a password set from the command
// line among it, is read again when asked for.
TEST_F(QtSettingsStoreTest, RereadTakesInWhatAnotherRunWrote) {
    // Where the program keeps its settings under XDG_CONFIG_HOME.
    QtSettingsStore running(dir.path() + "/Lodrin");
    running.SaveSetting("Lodrin", "Speed", "Ann.Dice", "7");
    ASSERT_TRUE(running.Flush());
    // No password exists yet, so a match further down can only come from the other process.
    ASSERT_FALSE(DevelopmentPasswordSet(running));

    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the other process at the same Lodrin folder that the running store uses. HOME is
    // redirected as well, which keeps the run away from the real user's settings.
    env.insert("XDG_CONFIG_HOME", dir.path());
    env.insert("HOME", dir.path());
    other.setProcessEnvironment(env);
    other.start(QStringLiteral(LODRIN_PROGRAM_FOLDER "/lodrin"),
                {QStringLiteral("--set-development-password")});
    other.write("plumex\n");
    // Closing the channel gives the program end of input after the password line, so it cannot
    // wait for more.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    // Lodrin must be the only folder made. Had the program stored its settings under another name,
    // the two would not share a file and the reread would have nothing to find.
    ASSERT_EQ(QDir(dir.path()).entryList({"*"}, QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"Lodrin"});

    running.SaveSetting("Lodrin", "Speed", "Bob.Dice", "2");  // pending, kept
    // Rereading has to merge both sides: the password from the file, the unsaved Bob.Dice from
    // memory, and Ann.Dice, which was flushed before the other run wrote the file.
    running.Reread();
    EXPECT_TRUE(DevelopmentPasswordMatches(running, "plumex"));
    EXPECT_EQ(running.GetSetting("Lodrin", "Speed", "Bob.Dice", "-1"), "2");
    EXPECT_EQ(running.GetSetting("Lodrin", "Speed", "Ann.Dice", "-1"), "7");
}

}  // namespace
}  // namespace lodrin::qt
