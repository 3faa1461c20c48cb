/*
 * Drives the save store against a real temporary folder and compares save.json with exact text.
 * Each test starts a run, which creates the store first and then its saveables; these register and
 * read their sections as they are created. The tests then change fields, pause the application or
 * destroy objects, and read the file back. Starting another run ends the previous one, and that
 * ending can write too, so the order of file changes and run changes matters throughout. Damaged,
 * blank, oversized and stale files are placed in the folder before the run that has to cope with
 * them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/PersistentData.h"
#include "engine/scene/Engine.h"
#include "persistence/SaveManager.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Tarnwick {
namespace {

// A saveable like the game's managers: registers and reads its section when it is created.
class Progress : public engine::ComponentOf<Progress>, public ISaveable {
public:
    explicit Progress(std::string id = "game") : id_(std::move(id)) {}

    int score = 0;
    bool musicOn = true;
    // Tells a section that was found from defaults that merely look the same.
    bool restored = false;

    // Needs a live store, because the instance is dereferenced at once. When the section is
    // missing the defaults stay; when it exists both fields are overwritten, even if the section
    // holds one key.
    void Awake() override {
        SaveManager* store = SaveManager::Instance();
        store->Register(*this);
        if (engine::JsonNode section = store->LoadSave(*this)) {
            restored = true;
            score = section["score"].AsInt();
            musicOn = section["music"].AsBool();
        }
    }
    std::string SaveId() const override { return id_; }
    // The tests compare whole files as text, so the order of these two keys is part of what they
    // expect.
    SaveMap Save() const override { return {{"score", score}, {"music", musicOn}}; }

private:
    std::string id_;
};

class SaveManagerTest : public ::testing::Test {
protected:
    SaveManagerTest() { engine::PersistentData::SetDirectory(folder.Path()); }
    // This body runs before the members are destroyed, so a run still alive at the end of a test
    // is torn down after the directory has been reset.
    ~SaveManagerTest() override { engine::PersistentData::SetDirectory(""); }

    /// A fresh scene with the store on its own object and one saveable per id, created in order.
    void StartRun(const std::vector<std::string>& ids = {"game"}) {
        // These are plain pointers into the old scene and would dangle once the run is gone.
        saveables.clear();
        // The old run must end, with its last write, before the new one reads the file. Assigning
        // directly would also construct the new engine while the old one is still alive.
        run.reset();
        run = std::make_unique<engine::Engine>();
        run->SetFixedDelta(0.02f);
        // The store has to exist before the loop, since each saveable asks for it while being
        // added.
        store = &run->GetScene().CreateObject("save-manager").AddComponent<SaveManager>();
        for (const std::string& id : ids) saveables.push_back(&run->GetScene().CreateObject(id).AddComponent<Progress>(id));
    }
    std::optional<std::string> File() const { return engine::Files::Read(path); }
    // A failed ASSERT leaves just this helper; the calling test carries on.
    void PutFile(const std::string& text) { ASSERT_TRUE(engine::Files::Write(path, text)); }
    // Leaves the run unpaused, so that the next call is a change to paused again.
    void Pause() {
        run->SetApplicationPaused(true);
        run->SetApplicationPaused(false);
    }

    // Member order matters: path is built from folder, and run is destroyed before log and folder,
    // so a store that saves as it goes still has both.
    testsupport::TempDirectory folder;
    const std::string path = folder / "save.json";
    testsupport::LogCapture log;
    std::unique_ptr<engine::Engine> run;
    SaveManager* store = nullptr;
    std::vector<Progress*> saveables;
};

TEST_F(SaveManagerTest, FirstRunStartsWithDefaultsAndThePauseWritesEverySection) {
    testsupport::LogCapture info(engine::LogLevel::Info);
    StartRun({"game", "sound_manager"});
    EXPECT_FALSE(saveables[0]->restored);
    EXPECT_EQ(store->SaveFilePath(), folder.Path() + "/save.json");
    run->RunFrame();
    EXPECT_EQ(info.Lines(), std::vector<std::string>{"Save file path: " + folder.Path() + "/save.json"});
    EXPECT_FALSE(engine::Files::Exists(path));  // nothing is written before the pause
    saveables[0]->score = 102;
    run->SetApplicationPaused(true);
    EXPECT_EQ(File(), R"({"game":{"score":102,"music":true},"sound_manager":{"score":0,"music":true}})");
}

TEST_F(SaveManagerTest, OnlyThePauseAndTheStoresDestructionWrite) {
    StartRun();
    saveables[0]->score = 1;
    run->SetApplicationPaused(true);
    ASSERT_EQ(File(), R"({"game":{"score":1,"music":true}})");
    saveables[0]->score = 2;
    run->SetApplicationPaused(false);  // resuming does not save
    run->RunFrame();
    EXPECT_EQ(File(), R"({"game":{"score":1,"music":true}})");
    // The file still says 1 while the live score is 2, so the 2 expected below has to come from
    // the store's destruction.
    run->GetScene().Destroy(store->GetSceneObject());
    run->RunFrame();
    EXPECT_EQ(File(), R"({"game":{"score":2,"music":true}})");
}

TEST_F(SaveManagerTest, EachSaveableGetsBackWhatItSaved) {
    StartRun({"game", "sound_manager"});
    saveables[0]->score = 42;
    saveables[1]->musicOn = false;
    Pause();
    const std::optional<std::string> first = File();
    Pause();  // no change: the same text again
    EXPECT_EQ(File(), first);

    // The indices swap with the ids: saveables[0] is now the sound manager and saveables[1] the
    // game.
    StartRun({"sound_manager", "game"});  // reading does not depend on the order
    EXPECT_TRUE(saveables[0]->restored);
    EXPECT_FALSE(saveables[0]->musicOn);
    EXPECT_EQ(saveables[1]->score, 42);
    Pause();  // ... but writing follows the registration order
    EXPECT_EQ(File(), R"({"sound_manager":{"score":0,"music":false},"game":{"score":42,"music":true}})");
}

TEST_F(SaveManagerTest, TheFileIsReadOnceAndKeptForTheRun) {
    PutFile(R"({"game":{"score":5}})");
    StartRun();
    EXPECT_EQ(saveables[0]->score, 5);
    // The first request has already read the file, so neither the 6 nor the new section may show
    // up.
    PutFile(R"({"game":{"score":6},"late":{"score":1}})");
    EXPECT_EQ(store->LoadSave("game")["score"].AsInt(), 5);
    EXPECT_FALSE(store->LoadSave("late"));
    saveables[0]->score = 9;
    Pause();  // writing does not change what was read either
    EXPECT_EQ(store->LoadSave("game")["score"].AsInt(), 5);
}

TEST_F(SaveManagerTest, WhileThereIsNoFileEveryRequestLooksAgain) {
    StartRun();
    // The saveable has already asked once during StartRun; this second miss must not be remembered
    // as an answer either.
    EXPECT_FALSE(store->LoadSave("game"));
    PutFile(R"({"game":{"score":3}})");
    EXPECT_EQ(store->LoadSave("game")["score"].AsInt(), 3);
}

TEST_F(SaveManagerTest, AMissingSectionGivesNoneAndTheOthersTheirs) {
    PutFile(R"({"sound_manager":{"music":false}})");
    StartRun({"game", "sound_manager"});
    EXPECT_FALSE(saveables[0]->restored);
    EXPECT_TRUE(saveables[1]->restored);
    EXPECT_FALSE(saveables[1]->musicOn);
}

TEST_F(SaveManagerTest, ASharedSaveIdKeepsOneSectionAndTheRestOfTheFile) {
    // Two live saveables under one id: the first one's section, and every other section, are written.
    StartRun({"game", "game", "sound_manager"});
    saveables[0]->score = 8;
    saveables[1]->score = 99;
    saveables[2]->musicOn = false;
    run->SetApplicationPaused(true);
    EXPECT_EQ(File(), R"({"game":{"score":8,"music":true},"sound_manager":{"score":0,"music":false}})");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
        "[SaveManager] Two saveables share the save id \"game\"; keeping the section of the live one."});

    // A destroyed saveable's old section never wins over the live one that took its id.
    run.reset();
    // Written after the reset, because the ending run's own save would otherwise replace it.
    PutFile(R"({"game":{"score":5,"music":true}})");
    StartRun({"game"});
    run->GetScene().Destroy(saveables[0]->GetSceneObject());
    run->RunFrame();
    Progress& successor = run->GetScene().CreateObject("successor").AddComponent<Progress>("game");
    // On creation the successor read 5 from the file, so 12 sets the live value apart from the old
    // section.
    successor.score = 12;
    Pause();
    EXPECT_EQ(File(), R"({"game":{"score":12,"music":true}})");
}

// A newer version's section, or one whose saveable this run has not made, survives every save
// exactly as it stood.
TEST_F(SaveManagerTest, ASectionNoSaveableWritesIsKeptByteForByte) {
    const std::string unknown = R"({ "seen" : [1, 2.50, "caf\u00e9", {"deep": [[]]}], "flag":true })";
    PutFile(R"({"newer": )" + unknown + R"(, "game":{"score":5,"music":true}, "other": "text"})");
    StartRun();
    saveables[0]->score = 6;
    Pause();
    // Sections of live saveables come first, then the unclaimed ones in file order. Blanks between
    // sections go; those inside a value stay.
    const std::string expected = R"({"game":{"score":6,"music":true},"newer":)" + unknown + R"(,"other":"text"})";
    EXPECT_EQ(File(), expected);
    StartRun();
    Pause();
    EXPECT_EQ(File(), expected);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveManagerTest, WithNoSaveableNothingIsWritten) {
    StartRun({});
    // The pause and the end of the run are both occasions to write, and neither may create a file
    // without sections.
    run->SetApplicationPaused(true);
    run.reset();
    EXPECT_FALSE(engine::Files::Exists(path));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveManagerTest, ABlankFileCountsAsNoFile) {
    PutFile(" \n");
    StartRun();
    EXPECT_FALSE(saveables[0]->restored);
    EXPECT_TRUE(log.Lines().empty());
    // Unlike an unusable file, a blank one is not moved aside; it stays until the next save
    // replaces it.
    EXPECT_EQ(File(), " \n");
    run->SetApplicationPaused(true);
    EXPECT_EQ(File(), R"({"game":{"score":0,"music":true}})");
}

struct UnusableFile {
    const char* name;
    const char* text;    // nullptr: a folder stands at the file's place, so it cannot be read
    const char* reason;  // the start of the reason given in the warning
    // GoogleTest finds this by name and prints the case's name instead of its raw bytes.
    friend void PrintTo(const UnusableFile& c, std::ostream* os) { *os << c.name; }
};

// Adds the parameter to the existing fixture, so the TEST_F tests can go on using that fixture
// without one.
class SaveManagerUnusableFile : public SaveManagerTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(SaveManagerUnusableFile, IsKeptAsideWithAWarningAndTheRunStartsFresh) {
    const UnusableFile& c = GetParam();
    if (c.text)
        PutFile(c.text);
    else
        ASSERT_TRUE(engine::Files::CreateDirectories(path));
    StartRun();
    EXPECT_FALSE(saveables[0]->restored);
    const std::string expectedStart = "[SaveManager] Save file " + path + " cannot be used (" + c.reason;
    const std::string expectedEnd = "); kept it as " + path + ".bad-1 and starting without saved data.";
    // The parser's own wording may follow the reason, so the line is checked by its start and its
    // end.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with(expectedStart)) << log.Lines()[0];
    EXPECT_TRUE(log.Lines()[0].ends_with(expectedEnd)) << log.Lines()[0];
    if (c.text) {
        EXPECT_EQ(engine::Files::Read(path + ".bad-1"), c.text);
    }
    EXPECT_FALSE(store->LoadSave("game"));  // now a first run: no file, no second warning
    EXPECT_EQ(log.Lines().size(), 1u);

    saveables[0]->score = 4;
    run->SetApplicationPaused(true);
    EXPECT_EQ(File(), R"({"game":{"score":4,"music":true}})");
}

// One value nested far deeper than any reader walks.
const std::string kDeepSave = R"({"game":{"score":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";

// The columns count from 1. NotJson has 19 characters, so its error is at column 20, just past the
// end. In TooManyClosingBrackets the third closing bracket is character 12. In NestedTooDeep the
// two objects take 17 characters and two levels; the array brackets start at column 18, so the
// 63rd, at column 80, opens level 65. The cases hold plain pointers, so the deep text must outlive
// them, as a namespace-scope string does.
INSTANTIATE_TEST_SUITE_P(Files, SaveManagerUnusableFile, ::testing::Values(
    UnusableFile{"NotJson", R"({"game":{"score":5})", "parse error at line 1, column 20: "},
    UnusableFile{"TooManyClosingBrackets", R"({"game":{}}})", "parse error at line 1, column 12: "},
    UnusableFile{"TopLevelArray", R"([{"game":{"score":5}}])", "the top level is not an object)"},
    UnusableFile{"NestedTooDeep", kDeepSave.c_str(), "parse error at line 1, column 80: nested deeper than 64 levels)"},
    UnusableFile{"Unreadable", nullptr, "Is a directory)"}),
    [](const auto& file) { return std::string(file.param.name); });

TEST_F(SaveManagerTest, ASaveThatIsAPipeOrTooLargeIsKeptAsideUnreadAndTheStartDoesNotWait) {
    struct Case {
        const char* what;
        std::function<void()> put;
        std::string reason;
    };
    // The large file is all spaces, which would count as no file if it were read, so its size
    // alone must send it aside.
    const std::vector<Case> cases = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "(not a regular file)"},  // no writer: a read would wait forever
        {"too large", [&] { PutFile(std::string(engine::Files::kMaxReadBytes + 1, ' ')); },
         "(larger than " + std::to_string(engine::Files::kMaxReadBytes) + " bytes)"},
    };
    for (const Case& c : cases) {
        saveables.clear();
        run.reset();  // the last case's run saves as it ends
        std::filesystem::remove(path);
        // With the earlier kept file gone, every case can expect the suffix .bad-1 again.
        std::filesystem::remove(path + ".bad-1");
        c.put();
        log.Clear();
        StartRun();
        EXPECT_FALSE(saveables[0]->restored) << c.what;
        EXPECT_TRUE(log.Contains(c.reason)) << c.what;
        EXPECT_TRUE(engine::Files::Exists(path + ".bad-1")) << c.what;
        EXPECT_FALSE(engine::Files::Exists(path)) << c.what;
    }
}

TEST_F(SaveManagerTest, AnEarlierKeptFileIsNeverOverwritten) {
    ASSERT_TRUE(engine::Files::Write(path + ".bad-1", "first"));
    PutFile("second");
    StartRun();
    EXPECT_EQ(engine::Files::Read(path + ".bad-1"), "first");
    EXPECT_EQ(engine::Files::Read(path + ".bad-2"), "second");
}

// Writes half of the new text, then reports the device full.
class FailsHalfway : public engine::AtomicFileWriter {
protected:
    // Really writes the first half through the base class, so a partial file exists to be cleaned
    // up. The error is set afterwards to replace whatever the base call left there.
    bool WriteAll(int fd, std::string_view bytes, std::string& error) override {
        AtomicFileWriter::WriteAll(fd, bytes.substr(0, bytes.size() / 2), error);
        error = "No space left on device";
        return false;
    }
};

TEST_F(SaveManagerTest, ASaveThatFailsMidwayLeavesThePreviousFileIntact) {
    StartRun({"game", "sound_manager", "mobile_ads_manager"});
    saveables[0]->score = 10;
    run->SetApplicationPaused(true);
    const std::optional<std::string> before = File();
    ASSERT_TRUE(before);

    store->SetFileWriter(std::make_shared<FailsHalfway>());
    saveables[0]->score = 20;
    run->SetApplicationPaused(false);
    run->SetApplicationPaused(true);
    EXPECT_EQ(File(), before);
    std::vector<std::string> names;
    for (auto& entry : engine::Files::List(folder.Path())) names.push_back(entry.name);
    EXPECT_EQ(names, std::vector<std::string>{"save.json"});  // no half-written file is left behind
    ASSERT_EQ(log.Lines().size(), 1u);
    // The temporary file's name ends in characters the test cannot predict, so the message is
    // matched around them.
    EXPECT_TRUE(log.Lines()[0].starts_with("[SaveManager] Could not write the save file: writing " + path + "."));
    EXPECT_TRUE(log.Lines()[0].ends_with(" failed: No space left on device"));

    // The ending run still has the failing writer, so its last save cannot replace the 10 with 20.
    StartRun({"game", "sound_manager", "mobile_ads_manager"});
    EXPECT_EQ(saveables[0]->score, 10);
}

TEST_F(SaveManagerTest, ASaveableDestroyedBeforeTheStoreKeepsItsSection) {
    // At shutdown the scene goes last object first, so saveables may go before the store.
    PutFile(R"({"game":{"score":5,"music":false},"sound_manager":{"score":1,"music":true}})");
    StartRun({"game", "sound_manager"});
    // The store has never asked this saveable for its section, so what it keeps is the one from
    // the file, with score 5.
    run->GetScene().DestroyImmediate(saveables[0]->GetSceneObject());  // gone before any save
    saveables[1]->score = 2;
    run->SetApplicationPaused(true);
    // Destroying a saveable does not collect its section again: the 3 is lost and the 2 from the
    // last pause is written.
    saveables[1]->score = 3;  // changed after the last save, then gone
    run->SetApplicationPaused(false);
    run->GetScene().DestroyImmediate(saveables[1]->GetSceneObject());
    EXPECT_TRUE(store->Saveables().empty());
    run.reset();
    EXPECT_EQ(File(), R"({"game":{"score":5,"music":false},"sound_manager":{"score":2,"music":true}})");
}

TEST_F(SaveManagerTest, StartUpRemovesTheTemporariesOfKilledSavesAndNothingElse) {
    PutFile(R"({"game":{"score":5,"music":false}})");
    // A temporary is save.json, a dot and exactly six letters or digits.
    const std::vector<std::string> stale = {"save.json.Ab12Cd", "save.json.000000"};
    // Each name after the first misses that pattern in some way: five or seven characters, a
    // hyphen, another base name, or no dot before the suffix.
    const std::vector<std::string> kept = {"save.json", "save.json.bad-1", "save.json.Ab12C", "save.json.Ab12Cd7",
                                           "save.json.Ab-2Cd", "other.json.Ab12Cd", "save.jsonXAb12Cd"};
    for (const std::string& name : stale) ASSERT_TRUE(engine::Files::Write(folder / name, "{\"game\":"));
    // Starts at 1 because the first entry is the real save, which must keep its content for the
    // last check.
    for (size_t i = 1; i < kept.size(); ++i) ASSERT_TRUE(engine::Files::Write(folder / kept[i], "x"));
    // The suffix has six letters and fits the pattern, but a folder is not a leftover save and
    // must stay.
    ASSERT_TRUE(engine::Files::CreateDirectories(folder / "save.json.Folder"));
    StartRun();
    run->RunFrame();
    std::vector<std::string> names;
    for (auto& entry : engine::Files::List(folder.Path())) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = kept;
    expected.push_back("save.json.Folder");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(saveables[0]->score, 5);
}

}  // namespace
}  // namespace Tarnwick
