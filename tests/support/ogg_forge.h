// Ogg files damaged on purpose the way a forger would: a field changed and
// the page's checksum made right again, so that only the claim is wrong.
#pragma once

#include <cstdint>
#include <string>

namespace test {

/// `ogg` with the granule position (the length in samples up to its end)
/// of its last page set to `granule`; throws when `ogg` holds no page.
std::string WithLastGranule(std::string ogg, uint64_t granule);

}  // namespace test
