// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/FormViews.h"

#include <map>

namespace lodrin::qt {

namespace {

// Keeps the view factories in one map built at first use; entries are not removed and map nodes do
// not move, so a pointer from FindFormView stays valid.
std::map<std::string, FormViewFactory>& Registry() {
    static std::map<std::string, FormViewFactory> registry;
    return registry;
}

}  // namespace

void RegisterFormView(const std::string& formName, FormViewFactory factory) {
    Registry()[formName] = std::move(factory);
}

const FormViewFactory* FindFormView(const std::string& formName) {
    auto it = Registry().find(formName);
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace lodrin::qt
