// The save file when things go wrong: a damaged file in either form is moved
// aside and the game goes on from its missions; thousands of flipped bytes and
// cut files read without a crash; a process killed while saving leaves a
// file with the old or the new progress.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "PairsFixture.h"
#include "pairs/MissionsFile.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

using namespace engine;
using Form = DataManager::SerilizationMethod;
using MissionsList = DataManager::MissionsList;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the function returns. Binary mode keeps the damaged bytes exactly as
    // they were made.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Missions 1..count with levels each, and some stars to lose.
MissionsList progress(int count, int levels, StarsNumber stars) {
    MissionsList list;
    for (int m = 1; m <= count; ++m) {
        // Mission 1 is open and the others are locked. Within each mission levels 1 and 2 are
        // open, so a mission of five levels has three locked ones, and all levels get the same
        // stars.
        DataManager::MissionData mission{.ID = m, .isLocked = m != 1, .levelsData = {}};
        for (int l = 1; l <= levels; ++l)
            mission.levelsData.push_back({.ID = l, .isLocked = l > 2, .starsNumber = stars});
        list.push_back(mission);
    }
    return list;
}

std::string encode(Form form, const MissionsList& list) {
    return form == Form::BINARY ? MissionsFile::EncodeBinary(list) : MissionsFile::EncodeXml(list);
}

std::optional<MissionsList> decode(Form form, const std::string& bytes, std::string& error) {
    return form == Form::BINARY ? MissionsFile::DecodeBinary(bytes, error)
                                : MissionsFile::DecodeXml(bytes, error);
}

std::string cbor(const nlohmann::json& j) {
    // The library returns a vector of bytes, while the decoders take a string.
    auto bytes = nlohmann::json::to_cbor(j);
    return {bytes.begin(), bytes.end()};
}

// One way to spoil a save file. It gets the form and a valid file, and may ignore the latter and
// build its own bytes. The lambdas in the table must capture nothing, since make is a plain
// function pointer.
struct Damage {
    const char* what;
    std::string (*make)(Form form, const std::string& valid);
};

std::string xmlMission(const char* id, const char* locked, const char* stars) {
    return std::string("<?xml version=\"1.0\"?><ArrayOfMissionData><MissionData><ID>") + id +
           "</ID><isLocked>" + locked + "</isLocked><levelsData><LevelData><ID>1</ID><isLocked>" +
           locked + "</isLocked><starsNumber>" + stars +
           "</starsNumber></LevelData></levelsData></MissionData></ArrayOfMissionData>";
}

// A file of the object-serialised form with one mission record as given.
std::string cborFile(nlohmann::json mission) {
    using nlohmann::json;
    // Names the members of each class in order. The records themselves are bare arrays in that
    // order: {1, false, {{1, false, 7}}} is mission 1, not locked, with one level whose ID is 1,
    // not locked, with 7 stars.
    const json classes = {
        {"DataManager.MissionData", {"ID", "isLocked", "levelsData"}},
        {"DataManager.LevelData", {"ID", "isLocked", "starsNumber"}},
        {"TableLevel.StarsNumber", {"ZERO", "ONE", "TWO", "THREE"}},
    };
    json items = json::array();
    items.push_back(std::move(mission));
    return cbor(
        {{"type", "List<DataManager.MissionData>"}, {"classes", classes}, {"items", items}});
}

const Damage kDamage[] = {
    {"empty", [](Form, const std::string&) { return std::string(); }},
    {"cut short", [](Form, const std::string& v) { return v.substr(0, v.size() / 2); }},
    {"overwritten in the middle",
     [](Form, const std::string& v) {
         std::string d = v;
         // Sixteen bytes from one third of the way in. The file has to be at least 24 bytes long
         // for this to stay inside it: 24 / 3 + 16 = 24.
         for (size_t i = d.size() / 3; i < d.size() / 3 + 16; ++i) d[i] = char(0xff);
         return d;
     }},
    {"the other form",
     [](Form f, const std::string&) {
         return encode(f == Form::BINARY ? Form::XML : Form::BINARY, progress(1, 1, {}));
     }},
    {"plain text", [](Form, const std::string&) { return std::string("my shopping list\n"); }},
    {"wrong types",
     [](Form f, const std::string&) {
         return f == Form::BINARY ? cborFile({"one", false, nlohmann::json::array()})
                                  : xmlMission("one", "false", "ONE");
     }},
    {"stars out of range",
     [](Form f, const std::string&) {
         // The star values run from ZERO to THREE, so neither the number 7 nor the name SEVEN has
         // a counterpart. Everything else in the record is well formed.
         return f == Form::BINARY ? cborFile({1, false, {{1, false, 7}}})
                                  : xmlMission("1", "false", "SEVEN");
     }},
    {"absurd count",
     [](Form f, const std::string&) {
         if (f == Form::XML) {  // more missions than any game has
             std::string x = "<ArrayOfMissionData>";
             // The loop includes its upper bound, so it writes exactly one mission more than
             // kMaxMissions.
             for (int i = 0; i <= int(MissionsFile::kMaxMissions); ++i)
                 x += "<MissionData><ID>1</ID><isLocked>true</isLocked><levelsData/></MissionData>";
             return x + "</ArrayOfMissionData>";
         }
         // A list that claims four billion records and holds none.
         std::string b = cborFile({1, false, nlohmann::json::array()});
         // In CBOR the byte 0x81 opens an array of one element, and the last one in this file
         // opens the list of missions. The file is cut there, and the new header 0x9a says that a
         // four-byte length follows: 0xffffffff, or 4294967295 records. A reader that reserved
         // room for the claimed count would fail here.
         return b.substr(0, b.rfind('\x81')) + std::string("\x9a\xff\xff\xff\xff", 5);
     }},
    {"endless nesting",
     [](Form f, const std::string&) {
         if (f == Form::XML) {
             std::string x;
             for (int i = 0; i < 100000; ++i) x += "<a>";
             return x;
         }
         // Each 0x81 opens an array whose one element is the next array, so the depth grows with
         // every byte. As with the open tags above, a reader that recursed without a limit could
         // run out of stack.
         return std::string(200000, char(0x81));  // an array in an array in ...
     }},
};

class DamagedFile : public PairsFixture,
                    public ::testing::WithParamInterface<std::tuple<Form, size_t>> {};

TEST_P(DamagedFile, IsMovedAsideWithOneLineAndTheGameGoesOnFromItsMissions) {
    const auto [form, which] = GetParam();
    const Damage& damage = kDamage[which];
    SCOPED_TRACE(damage.what);
    const fs::path path = h.dataDir() / (form == Form::BINARY ? "quindle.bin" : "quindle.xml");
    const std::string bad = damage.make(form, encode(form, progress(2, 2, StarsNumber::THREE)));
    put(path, bad);

    // The game starts with the damaged file already in place. Its missions have two levels and
    // one, while the valid file had two and two, so the fresh list is the scene's and not a
    // remnant of the old progress.
    missions({{level(2, 2), level(2, 2)}, {level(2, 2)}}, form);
    EXPECT_EQ(logCount("Exception : "), 1);
    EXPECT_EQ(logCount("cannot be read; moved it to " + path.string() + ".corrupt-1"), 1);
    EXPECT_EQ(slurp(path.string() + ".corrupt-1"), bad) << "nothing of it is lost";
    ASSERT_EQ(data().filterdMissionsData.size(), 2u);
    EXPECT_FALSE(data().filterdMissionsData[0].isLocked);
    EXPECT_EQ(data().filterdMissionsData[0].levelsData.size(), 2u);
    std::string error;
    auto fresh = decode(form, slurp(path), error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_EQ(*fresh, data().filterdMissionsData) << "a new file, as on a first start";
}

INSTANTIATE_TEST_SUITE_P(Pairs, DamagedFile,
                         ::testing::Combine(::testing::Values(Form::BINARY, Form::XML),
                                            ::testing::Range<size_t>(0, std::size(kDamage))),
                         [](const auto& info) {
                             std::string name =
                                 std::get<0>(info.param) == Form::XML ? "Xml_" : "Binary_";
                             // Test names may hold only letters, digits and underscores, so "cut
                             // short" in XML becomes Xml_cut_short. The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (char c : std::string(kDamage[std::get<1>(info.param)].what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(SaveFileFuzz, FlippedBytesAndCutFilesReadWithoutACrash) {
    std::mt19937 rng(20240517);
    for (Form form : {Form::BINARY, Form::XML}) {
        const MissionsList valid = progress(3, 5, StarsNumber::TWO);
        const std::string bytes = encode(form, valid);
        int refused = 0;
        for (int run = 0; run < 2500; ++run) {
            std::string d = bytes;
            // A third of the runs, 834 of 2500, cut the file to a length from 0 to one byte short
            // of the whole. The others flip one to four single bits.
            if (run % 3 == 0) {
                d.resize(std::uniform_int_distribution<size_t>(0, d.size() - 1)(rng));
            } else {
                const int flips = 1 + int(rng() % 4);
                for (int i = 0; i < flips; ++i) d[rng() % d.size()] ^= char(1 << (rng() % 8));
            }
            std::string error;
            auto list = decode(form, d, error);
            if (!list) {
                // A refused file must say why, since the game logs that reason.
                EXPECT_FALSE(error.empty());
                ++refused;
                continue;
            }
            // What reads must be a list the game can use.
            EXPECT_LE(list->size(), MissionsFile::kMaxMissions);
            for (const auto& m : *list)
                for (const auto& l : m.levelsData)
                    EXPECT_TRUE(int(l.starsNumber) >= 0 && int(l.starsNumber) <= 3);
        }
        // Even if all 834 cuts are refused, at least 417 of the 1666 runs with flipped bits must
        // be refused as well. The rest may pass: a flip can turn one valid value into another, or
        // undo an earlier flip.
        EXPECT_GT(refused, 1250) << "most damage is noticed";
    }
}

// A child process saves two versions of the progress in turn until it is
// killed; what it leaves must read back as one of them.
TEST(SaveFileKill, AProcessKilledWhileSavingLeavesTheOldOrTheNewProgress) {
    for (Form form : {Form::BINARY, Form::XML}) {
        engine::testing::TempDir dir;
        // Two thousand levels a file make each save long enough for the kill to land inside one.
        // The lists differ only in their stars, so a mixture of both would equal neither.
        const MissionsList a = progress(200, 10, StarsNumber::ONE);
        const MissionsList b = progress(200, 10, StarsNumber::THREE);
        std::mt19937 rng(7);
        for (int round = 0; round < 4; ++round) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child must never return into the test runner. Exceptions stop here, and
                // _exit leaves without running the destructors of the parent's objects that the
                // child holds copies of, such as the one of the temporary folder.
                try {
                    Engine e(EngineConfig{.dataDir = dir.path()});
                    e.log().setEchoToStderr(false);
                    auto& data = e.scene().createObject("DataManager").addComponent<DataManager>();
                    data.serilizationMethod = form;
                    for (long n = 0;; ++n) data.SaveMissionsToFile(n % 2 ? &b : &a);
                } catch (...) {
                }
                _exit(1);
            }
            const fs::path path =
                dir.path() / (form == Form::BINARY ? "quindle.bin" : "quindle.xml");
            // Once a first version is there, kill it somewhere in a later save.
            for (int wait = 0; wait < 500 && !fs::exists(path); ++wait) usleep(10000);
            usleep(useconds_t(rng() % 40000));
            // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up. The
            // waitpid below makes sure that it is gone before the file is read.
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child was still saving";
            std::string error;
            auto left = decode(form, slurp(path), error);
            ASSERT_TRUE(left) << error;
            EXPECT_TRUE(*left == a || *left == b);
        }
    }
}

}  // namespace
