// SPDX-License-Identifier: GPL-3.0-or-later
// The Expert's weights file: whatever bytes come in, a refused file says
// why, and an accepted one holds only finite numbers and encodes back to
// the very same bytes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "ai/NeuralNet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto net = engine::NetFromBytes(bytes, error);
    if (!net) {
        fuzz::Check(!error.empty(), "a refused weights file without a reason");
        return 0;
    }
    for (const auto* part : {&net->w1, &net->b1, &net->w2, &net->b2})
        for (float f : *part) fuzz::Check(std::isfinite(f), "a weight that is not finite");
    fuzz::Check(engine::NetFileBytes(*net) == bytes, "encode after decode changed the file");
    const auto c = net->Evaluate(engine::StartingNetBoard());
    for (float p : c) fuzz::Check(p >= 0.0f && p <= 1.0f, "a chance outside 0 to 1");
    return 0;
}
