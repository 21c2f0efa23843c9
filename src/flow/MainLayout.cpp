/*
 * Supplies an ApplyDirectionLayout that ignores its arguments and changes nothing.
 */
#include "flow/MainLayout.h"

#include "flow/MainWindow.h"

namespace lodrin {

void ApplyDirectionLayout(frmMain&, int) {}

}  // namespace lodrin
