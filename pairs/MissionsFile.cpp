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

const char* const kStarNames[] = {"ZERO", "ONE", "TWO", "THREE"};

// Type names written with the records, so a file is read back as what it was.
constexpr const char* kListType = "List<DataManager.MissionData>";
constexpr const char* kMissionType = "DataManager.MissionData";
constexpr const char* kLevelType = "DataManager.LevelData";
constexpr const char* kStarsType = "TableLevel.StarsNumber";
// The list, a mission, its level list, a level, its stars: nothing nests deeper.
constexpr int kMaxDepth = 8;

// --- object-serialised form --------------------------------------------------

json levelRecord(const LevelData& l) {
    return {{"type", kLevelType},
            {"ID", l.ID},
            {"isLocked", l.isLocked},
            {"starsNumber", {{"type", kStarsType}, {"value", int(l.starsNumber)}}}};
}

json missionRecord(const MissionData& m) {
    json levels = json::array();
    for (const LevelData& l : m.levelsData) levels.push_back(levelRecord(l));
    return {{"type", kMissionType},
            {"ID", m.ID},
            {"isLocked", m.isLocked},
            {"levelsData", {{"type", "List<DataManager.LevelData>"}, {"items", levels}}}};
}

// The DOM builder, refusing to nest deeper than the file ever does.
class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<json>;
    explicit DepthLimitedSax(json& root) : Base(root, true) {}
    bool tooDeep = false;
    bool start_object(std::size_t n) { return enter() && Base::start_object(n); }
    bool start_array(std::size_t n) { return enter() && Base::start_array(n); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

private:
    bool enter() {
        tooDeep = ++depth_ > kMaxDepth;
        return !tooDeep;
    }
    int depth_ = 0;
};

// A record's field of the expected kind, or a reason why not.
struct Reader {
    std::string& error;
    const json* field(const json& record, const char* name, json::value_t kind, const char* what) {
        auto it = record.find(name);
        const bool integer = kind == json::value_t::number_integer;
        if (it == record.end() || (integer ? !it->is_number_integer() : it->type() != kind)) {
            error = std::string(what) + " has no " + name + " of the right type";
            return nullptr;
        }
        return &*it;
    }
    bool integer(const json& record, const char* name, const char* what, int& out) {
        const json* v = field(record, name, json::value_t::number_integer, what);
        if (!v) return false;
        const long long n = v->get<long long>();
        if (n < INT_MIN || n > INT_MAX) {
            error = std::string(what) + "'s " + name + " is out of range";
            return false;
        }
        out = int(n);
        return true;
    }
    bool typed(const json& record, const char* type, const char* what) {
        if (!record.is_object()) {
            error = std::string(what) + " is not a record";
            return false;
        }
        const json* t = field(record, "type", json::value_t::string, what);
        if (t && t->get_ref<const std::string&>() != type) {
            error = std::string(what) + " is a " + t->get<std::string>() + ", not a " + type;
            return false;
        }
        return t != nullptr;
    }
    const json* items(const json& record, const char* name, const char* type, size_t limit,
                      const char* what) {
        const json* list = name ? field(record, name, json::value_t::object, what) : &record;
        if (!list || !typed(*list, type, what)) return nullptr;
        const json* arr = field(*list, "items", json::value_t::array, what);
        if (arr && arr->size() > limit) {
            error = std::string(what) + " holds " + std::to_string(arr->size()) +
                    " records, more than " + std::to_string(limit);
            return nullptr;
        }
        return arr;
    }
};

std::optional<LevelData> readLevel(Reader& r, const json& record) {
    LevelData l;
    if (!r.typed(record, kLevelType, "a level")) return std::nullopt;
    const json* stars = r.field(record, "starsNumber", json::value_t::object, "a level");
    int value = 0;
    if (!r.integer(record, "ID", "a level", l.ID) ||
        !r.field(record, "isLocked", json::value_t::boolean, "a level") || !stars ||
        !r.typed(*stars, kStarsType, "a level's stars") ||
        !r.integer(*stars, "value", "a level's stars", value))
        return std::nullopt;
    if (value < 0 || value > 3) {
        r.error = "a level has " + std::to_string(value) + " stars";
        return std::nullopt;
    }
    l.isLocked = record["isLocked"].get<bool>();
    l.starsNumber = StarsNumber(value);
    return l;
}

std::optional<MissionData> readMission(Reader& r, const json& record) {
    MissionData m;
    if (!r.typed(record, kMissionType, "a mission") ||
        !r.integer(record, "ID", "a mission", m.ID) ||
        !r.field(record, "isLocked", json::value_t::boolean, "a mission"))
        return std::nullopt;
    m.isLocked = record["isLocked"].get<bool>();
    const json* levels = r.items(record, "levelsData", "List<DataManager.LevelData>",
                                 MissionsFile::kMaxLevels, "a mission's levels");
    if (!levels) return std::nullopt;
    for (const json& l : *levels) {
        auto level = readLevel(r, l);
        if (!level) return std::nullopt;
        m.levelsData.push_back(*level);
    }
    return m;
}

// --- XML form ----------------------------------------------------------------

struct StringWriter : pugi::xml_writer {
    std::string out;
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
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node n : parent.children()) {
        if (n.type() == pugi::node_comment) continue;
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
    if (text != "true" && text != "false") {
        error = std::string(what) + "'s " + name + " \"" + text + "\" is not true or false";
        return false;
    }
    out = text == "true";
    return true;
}

}  // namespace

std::string MissionsFile::EncodeBinary(const MissionsList& list) {
    json missions = json::array();
    for (const MissionData& m : list) missions.push_back(missionRecord(m));
    const json root = {{"type", kListType}, {"items", missions}};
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
    Reader r{error};
    const json* missions = r.items(root, nullptr, kListType, kMaxMissions, "the file");
    if (!missions) return std::nullopt;
    MissionsList list;
    for (const json& m : *missions) {
        auto mission = readMission(r, m);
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
    error.clear();
    MissionsList list;
    for (pugi::xml_node m : elements(root, "MissionData", kMaxMissions, "the list", error)) {
        MissionData mission;
        if (!intField(m, "ID", "a mission", mission.ID, error) ||
            !boolField(m, "isLocked", "a mission", mission.isLocked, error))
            return std::nullopt;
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
            auto name = std::find(std::begin(kStarNames), std::end(kStarNames), stars);
            if (name == std::end(kStarNames)) {
                error = "a level's starsNumber \"" + stars + "\" is not ZERO to THREE";
                return std::nullopt;
            }
            level.starsNumber = StarsNumber(name - std::begin(kStarNames));
            mission.levelsData.push_back(level);
        }
        if (!error.empty()) return std::nullopt;
        list.push_back(std::move(mission));
    }
    if (!error.empty()) return std::nullopt;
    return list;
}
