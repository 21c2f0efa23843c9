#include "display/BoardDisplay.h"

namespace lodrin {

std::unique_ptr<Display> MakeBoardDisplay(Context&) { return std::make_unique<Display>(); }

}  // namespace lodrin
