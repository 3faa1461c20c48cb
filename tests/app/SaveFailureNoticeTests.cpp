/*
 * Drives saves that fail and saves that work through a scene, and checks when the notice's words
 * are active. The fixture gives the save manager a writer with a switchable fault, and the test
 * runs a frame after each save before it looks at the words. Direct and background saves are both
 * covered in each state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screens/SaveFailureNotice.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/PersistentData.h"
#include "engine/scene/Engine.h"
#include "persistence/SaveManager.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

class Progress : public ISaveable {
public:
    std::string SaveId() const override { return "game"; }
    SaveMap Save() const override { return {{"score", 1}}; }
};

// A disk that may be full.
class Disk : public engine::AtomicFileWriter {
public:
    bool full = false;

protected:
    // Fails before any byte reaches the file; false plus a text in error reports the failure.
    bool WriteAll(int fd, std::string_view bytes, std::string& error) override {
        if (!full) return AtomicFileWriter::WriteAll(fd, bytes, error);
        error = "No space left on device";
        return false;
    }
};

class SaveFailureNoticeTest : public ::testing::Test {
protected:
    // The directory is set before the save manager exists, and the words are created and hidden
    // before the notice component joins their parent.
    SaveFailureNoticeTest() {
        engine::PersistentData::SetDirectory(folder.Path());
        engine.SetFixedDelta(0.5f);
        store = &engine.GetScene().CreateObject("save-manager").AddComponent<SaveManager>();
        store->SetFileWriter(disk);
        store->Register(progress);
        engine::SceneObject& strip = engine.GetScene().CreateObject("notice");
        words = &engine.GetScene().CreateObject("words", &strip);
        words->SetActive(false);
        notice = &strip.AddComponent<SaveFailureNotice>();
    }
    ~SaveFailureNoticeTest() override { engine::PersistentData::SetDirectory(""); }

    // Declared before the engine, so it is destroyed after it.
    testsupport::TempDirectory folder;
    engine::Engine engine;
    std::shared_ptr<Disk> disk = std::make_shared<Disk>();
    Progress progress;
    SaveManager* store = nullptr;
    engine::SceneObject* words = nullptr;
    SaveFailureNotice* notice = nullptr;
};

TEST_F(SaveFailureNoticeTest, AFailedSaveShowsTheNoticeOnceAndTheNextGoodSaveRearmsIt) {
    store->Save();
    engine.RunFrame();
    EXPECT_FALSE(store->SaveFailing());
    EXPECT_FALSE(words->ActiveSelf());

    disk->full = true;
    store->Save();
    engine.RunFrame();
    EXPECT_TRUE(store->SaveFailing());
    EXPECT_TRUE(words->ActiveSelf());
    for (int i = 0; i < 10; ++i) engine.RunFrame();  // 5 s: a short notice
    EXPECT_FALSE(words->ActiveSelf());
    store->Save();  // failing on: not shown again
    engine.RunFrame();
    EXPECT_FALSE(words->ActiveSelf());

    disk->full = false;
    // Finishing the background save before the frame means its result is in when SaveFailing is
    // checked.
    store->SaveSoon();  // the background save clears it too
    store->FinishBackgroundSave();
    engine.RunFrame();
    EXPECT_FALSE(store->SaveFailing());

    disk->full = true;
    store->SaveSoon();
    store->FinishBackgroundSave();
    engine.RunFrame();
    EXPECT_TRUE(words->ActiveSelf());
    // Only one half-second frame follows, against the ten allowed above, so this tests the good
    // save and not the time limit.
    disk->full = false;
    store->Save();
    engine.RunFrame();
    EXPECT_FALSE(words->ActiveSelf()) << "a save that works takes it away at once";
}

}  // namespace
}  // namespace Tarnwick::Spindrop
