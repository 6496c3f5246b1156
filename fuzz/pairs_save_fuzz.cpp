// The pairs save file's two readers on any bytes: no crash, and what they
// accept writes back as the same list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pairs/MissionsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
#ifdef CARWASH_FUZZ_XML
    auto list = MissionsFile::DecodeXml(bytes, error);
    if (list && MissionsFile::DecodeXml(MissionsFile::EncodeXml(*list), error) != list)
        std::abort();
#else
    auto list = MissionsFile::DecodeBinary(bytes, error);
    if (list && MissionsFile::DecodeBinary(MissionsFile::EncodeBinary(*list), error) != list)
        std::abort();
#endif
    if (!list && error.empty()) std::abort();  // a refusal always says why
    return 0;
}
