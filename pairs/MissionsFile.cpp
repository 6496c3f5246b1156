/*
 * Turns a list of missions, each with its levels, into bytes and back in two forms: CBOR records
 * and an XML document. The encoders write the list as it stands; the decoders check records as
 * they read and return either the whole list or nullopt with a reason in error, never part of a
 * list. Both decoders bound the mission and level counts. The class table and field positions tie
 * the CBOR pair together, element and star names the XML pair, so an encoder and its decoder must
 * change together.
 */
#include "pairs/MissionsFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

using json = nlohmann::json;
using LevelData = DataManager::LevelData;
using MissionData = DataManager::MissionData;

namespace {

// The position of a name is its star number, so the order must follow StarsNumber: EncodeXml
// indexes by value and DecodeXml turns the position found back into a value.
const char* const kStarNames[] = {"ZERO", "ONE", "TWO", "THREE"};

// Type names written with the records, so a file is read back as what it was.
constexpr const char* kListType = "List<DataManager.MissionData>";
constexpr const char* kMissionType = "DataManager.MissionData";
constexpr const char* kLevelType = "DataManager.LevelData";
constexpr const char* kStarsType = "TableLevel.StarsNumber";
// The list, its missions, their level lists, the levels: nothing nests deeper.
constexpr int kMaxDepth = 8;

// --- object-serialised form --------------------------------------------------
//
// Like the object serialisers of managed platforms, the file names each class
// once with its fields in order, and then holds the records as arrays of
// values in that order:
//   {"type": "List<DataManager.MissionData>",
//    "classes": {"DataManager.MissionData": ["ID", "isLocked", "levelsData"], ...},
//    "items": [[1, false, [[1, false, 3], [2, false, 0]]], ...]}
// A file whose classes are not these is refused rather than guessed at.

const json& classes() {
    // nlohmann::json makes an object of the outer list because each item is a pair led by a
    // string; the name lists inside stay arrays, whose order counts when DecodeBinary compares.
    static const json c = {
        {kMissionType, {"ID", "isLocked", "levelsData"}},
        {kLevelType, {"ID", "isLocked", "starsNumber"}},
        {kStarsType, {"ZERO", "ONE", "TWO", "THREE"}},
    };
    return c;
}

// The DOM builder, refusing to nest deeper than the file ever does.
class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<json>;
    // The true lets the base class throw on malformed input, which DecodeBinary catches; a depth
    // refusal makes sax_parse return false instead.
    explicit DepthLimitedSax(json& root) : Base(root, true) {}
    bool tooDeep = false;
    bool start_object(std::size_t n) { return enter() && Base::start_object(n); }
    bool start_array(std::size_t n) { return enter() && Base::start_array(n); }
    bool end_object() {
        // Depth counts only the containers still open, so a long list of sibling records does not
        // use it up.
        --depth_;
        return Base::end_object();
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

private:
    // A file from EncodeBinary reaches depth 5: root, items, mission, levels, level. With a limit
    // of 8 the eighth open container passes and the ninth stops the parse.
    bool enter() {
        tooDeep = ++depth_ > kMaxDepth;
        return !tooDeep;
    }
    int depth_ = 0;
};

// Always returns false, so record can return it directly and the optional-returning readers can
// follow it with a comma and std::nullopt.
bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// One record: an array of exactly the class's three values.
bool record(const json& r, const char* what, std::string& error) {
    // The third field is left to readMission, since it is a list for a mission and a star count
    // for a level.
    if (!r.is_array() || r.size() != 3)
        return fail(error, std::string(what) + " is not a record of three fields");
    // Types are tested before each get because a mismatch would throw, and readMission runs
    // outside DecodeBinary's try. The range is tested as long long before the value is narrowed to
    // int, so 2147483648 is refused.
    if (!r[0].is_number_integer() || r[0].get<long long>() < INT_MIN ||
        r[0].get<long long>() > INT_MAX)
        return fail(error, std::string(what) + "'s ID is not a whole number");
    if (!r[1].is_boolean())
        return fail(error, std::string(what) + "'s isLocked is not true or false");
    return true;
}

std::optional<MissionData> readMission(const json& r, std::string& error) {
    if (!record(r, "a mission", error)) return std::nullopt;
    const json& levels = r[2];
    if (!levels.is_array())
        return fail(error, "a mission's levelsData is not a list"), std::nullopt;
    if (levels.size() > MissionsFile::kMaxLevels)
        return fail(error, "a mission holds " + std::to_string(levels.size()) + " levels"),
               std::nullopt;
    MissionData m{.ID = r[0].get<int>(), .isLocked = r[1].get<bool>(), .levelsData = {}};
    m.levelsData.reserve(levels.size());
    for (const json& l : levels) {
        if (!record(l, "a level", error)) return std::nullopt;
        // Checked before the cast below, so StarsNumber is made only from 0 to 3.
        if (!l[2].is_number_integer() || l[2].get<long long>() < 0 || l[2].get<long long>() > 3)
            return fail(error, "a level's starsNumber is not ZERO to THREE"), std::nullopt;
        m.levelsData.push_back({.ID = l[0].get<int>(),
                                .isLocked = l[1].get<bool>(),
                                .starsNumber = StarsNumber(l[2].get<int>())});
    }
    return m;
}

// --- XML form ----------------------------------------------------------------

struct StringWriter : pugi::xml_writer {
    std::string out;
    // pugixml may hand the document over in several chunks, so each is appended.
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

void addField(pugi::xml_node record, const char* name, const std::string& value) {
    record.append_child(name).text().set(value.c_str());
}

// Whitespace and comments between the elements are allowed; nothing else is.
std::vector<pugi::xml_node> elements(pugi::xml_node parent, const char* name, size_t limit,
                                     const char* what, std::string& error) {
    // An empty result means either no records or a refusal, and only error tells them apart, so a
    // caller has to test it after the loop.
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node n : parent.children()) {
        if (n.type() == pugi::node_comment) continue;
        // The default parse already drops text that is only whitespace, so a text node met here is
        // stray content and is refused.
        if (n.type() != pugi::node_element || std::strcmp(n.name(), name) != 0) {
            error = std::string(what) + " holds <" + n.name() + ">, not <" + name + ">";
            return {};
        }
        if (out.size() == limit) {
            error = std::string(what) + " holds more than " + std::to_string(limit) + " records";
            return {};
        }
        out.push_back(n);
    }
    return out;
}

// The one child element of a field, with its text.
bool fieldText(pugi::xml_node record, const char* name, const char* what, std::string& out,
               std::string& error) {
    pugi::xml_node f = record.child(name);
    // A missing field, a repeated one and one with child elements all fail. An empty one passes
    // with empty text, which the callers then refuse.
    bool plain = f && !f.next_sibling(name);
    for (pugi::xml_node c : f.children()) plain = plain && c.type() != pugi::node_element;
    if (!plain) {
        error = std::string(what) + " has no single <" + name + "> field";
        return false;
    }
    out = f.text().get();
    return true;
}

bool intField(pugi::xml_node record, const char* name, const char* what, int& out,
              std::string& error) {
    std::string text;
    if (!fieldText(record, name, what, text, error)) return false;
    const char* end = text.data() + text.size();
    // The whole text must be a number: "12a" stops at the a and is refused, though out already
    // holds 12, so a caller must drop the record on false.
    auto [p, ec] = std::from_chars(text.data(), end, out);
    if (text.empty() || ec != std::errc() || p != end) {
        error = std::string(what) + "'s " + name + " \"" + text + "\" is not a whole number";
        return false;
    }
    return true;
}

bool boolField(pugi::xml_node record, const char* name, const char* what, bool& out,
               std::string& error) {
    std::string text;
    if (!fieldText(record, name, what, text, error)) return false;
    // Only these two spellings, the ones EncodeXml writes, are accepted; "1" or "True" is refused.
    if (text != "true" && text != "false") {
        error = std::string(what) + "'s " + name + " \"" + text + "\" is not true or false";
        return false;
    }
    out = text == "true";
    return true;
}

}  // namespace

// The values must be pushed in the order classes() lists them, because readMission finds them by
// position. Level 2, unlocked with three stars, becomes [2, false, 3].
std::string MissionsFile::EncodeBinary(const MissionsList& list) {
    json items = json::array();
    for (const MissionData& m : list) {
        json levels = json::array();
        for (const LevelData& l : m.levelsData) {
            json level = json::array();
            level.push_back(l.ID);
            level.push_back(l.isLocked);
            level.push_back(int(l.starsNumber));
            levels.push_back(std::move(level));
        }
        json mission = json::array();
        mission.push_back(m.ID);
        mission.push_back(m.isLocked);
        mission.push_back(std::move(levels));
        items.push_back(std::move(mission));
    }
    json root = json::object();
    root["type"] = kListType;
    root["classes"] = classes();
    root["items"] = std::move(items);
    std::vector<std::uint8_t> bytes = json::to_cbor(root);
    return std::string(bytes.begin(), bytes.end());
}

std::optional<MissionsFile::MissionsList> MissionsFile::DecodeBinary(const std::string& bytes,
                                                                     std::string& error) {
    json root;
    DepthLimitedSax sax(root);
    try {
        if (!json::sax_parse(bytes.begin(), bytes.end(), &sax, json::input_format_t::cbor)) {
            error = sax.tooDeep ? "the records nest deeper than " + std::to_string(kMaxDepth)
                                : "the file is not a whole record list";
            return std::nullopt;
        }
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    // value needs an object, so that is tested first; a missing key gives null, which matches no
    // type name and is refused without an exception.
    if (!root.is_object() || root.value("type", json()) != kListType)
        return fail(error, std::string("the file is not a ") + kListType), std::nullopt;
    if (root.value("classes", json()) != classes())
        return fail(error, "the file's records are of other classes"), std::nullopt;
    auto it = root.find("items");
    if (it == root.end() || !it->is_array())
        return fail(error, "the file holds no list of missions"), std::nullopt;
    if (it->size() > kMaxMissions)
        return fail(error, "the file holds " + std::to_string(it->size()) + " missions"),
               std::nullopt;
    MissionsList list;
    list.reserve(it->size());
    for (const json& m : *it) {
        auto mission = readMission(m, error);
        if (!mission) return std::nullopt;
        list.push_back(std::move(*mission));
    }
    return list;
}

std::string MissionsFile::EncodeXml(const MissionsList& list) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("ArrayOfMissionData");
    for (const MissionData& m : list) {
        pugi::xml_node mission = root.append_child("MissionData");
        addField(mission, "ID", std::to_string(m.ID));
        addField(mission, "isLocked", m.isLocked ? "true" : "false");
        pugi::xml_node levels = mission.append_child("levelsData");
        for (const LevelData& l : m.levelsData) {
            pugi::xml_node level = levels.append_child("LevelData");
            addField(level, "ID", std::to_string(l.ID));
            addField(level, "isLocked", l.isLocked ? "true" : "false");
            addField(level, "starsNumber", kStarNames[int(l.starsNumber) & 3]);
        }
    }
    StringWriter w;
    doc.save(w, "  ", pugi::format_default, pugi::encoding_utf8);
    // out is a member of w, so without std::move it would be copied.
    return std::move(w.out);
}

std::optional<MissionsFile::MissionsList> MissionsFile::DecodeXml(const std::string& bytes,
                                                                  std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("not an XML document: ") + parsed.description() + " at byte " +
                std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "ArrayOfMissionData") != 0) {
        error = std::string("the document is a <") + root.name() + ">, not a mission list";
        return std::nullopt;
    }
    // Text left in error from an earlier call would make the tests below reject a good list.
    error.clear();
    MissionsList list;
    // elements checks all the children before the first mission is read; on a refusal the loop
    // runs zero times and the last test returns nullopt.
    for (pugi::xml_node m : elements(root, "MissionData", kMaxMissions, "the list", error)) {
        MissionData mission;
        if (!intField(m, "ID", "a mission", mission.ID, error) ||
            !boolField(m, "isLocked", "a mission", mission.isLocked, error))
            return std::nullopt;
        // The field must appear exactly once but may be empty, which gives a mission without
        // levels.
        pugi::xml_node levels = m.child("levelsData");
        if (!levels || levels.next_sibling("levelsData")) {
            error = "a mission has no single <levelsData> field";
            return std::nullopt;
        }
        for (pugi::xml_node l : elements(levels, "LevelData", kMaxLevels, "a mission", error)) {
            LevelData level;
            std::string stars;
            if (!intField(l, "ID", "a level", level.ID, error) ||
                !boolField(l, "isLocked", "a level", level.isLocked, error) ||
                !fieldText(l, "starsNumber", "a level", stars, error))
                return std::nullopt;
            // "TWO" is found at position 2, which becomes the star value.
            auto name = std::find(std::begin(kStarNames), std::end(kStarNames), stars);
            if (name == std::end(kStarNames)) {
                error = "a level's starsNumber \"" + stars + "\" is not ZERO to THREE";
                return std::nullopt;
            }
            level.starsNumber = StarsNumber(name - std::begin(kStarNames));
            mission.levelsData.push_back(level);
        }
        // Without this test a refused level list would look like a mission with no levels, and the
        // next mission could overwrite the reason.
        if (!error.empty()) return std::nullopt;
        list.push_back(std::move(mission));
    }
    if (!error.empty()) return std::nullopt;
    return list;
}
