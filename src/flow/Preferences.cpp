#include "flow/Preferences.h"

namespace lodrin {

void ShowPreferences(Context&) {}

}  // namespace lodrin
