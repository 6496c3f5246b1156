#pragma once
// The two forms of the pairs save file. The object-serialised form is CBOR
// that names the list's type and each record class with its fields, and then
// holds every record's values in that order; the XML form has an element per
// record and a child element per field, named after the field, with the stars
// written by name. Both read back only what they
// wrote: anything else (cut short, damaged, other types, absurd counts or
// nesting) is refused with a reason.
#include <optional>
#include <string>

#include "pairs/DataManager.h"

class MissionsFile {
public:
    using MissionsList = DataManager::MissionsList;

    // More records than this is not a file the game wrote.
    static constexpr size_t kMaxMissions = 4096;
    static constexpr size_t kMaxLevels = 4096;  // per mission

    static std::string EncodeBinary(const MissionsList& list);
    static std::optional<MissionsList> DecodeBinary(const std::string& bytes, std::string& error);
    static std::string EncodeXml(const MissionsList& list);
    static std::optional<MissionsList> DecodeXml(const std::string& bytes, std::string& error);
};
