// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmSplash.h"

#include <cctype>
#include <cstring>

namespace lodrin {

// Fills the splash texts and closes the window once. Form_Load builds the version and date lines
// and turns the timer flag on; the timer, the button, a key and a frame click all lead to Unload.
std::string SplashDate(const char* compilerDate) {
    // "Mmm dd yyyy", the day padded with a space.
    if (compilerDate == nullptr || std::strlen(compilerDate) != 11) return "00-XXX-00";
    std::string month(compilerDate, 3);
    // Through unsigned char, since toupper is undefined for negative values other than EOF.
    for (char& c : month) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string day(compilerDate + 4, 2);
    // "Dec  5 2026" becomes "05-DEC-26".
    if (day[0] == ' ') day[0] = '0';
    return day + "-" + month + "-" + std::string(compilerDate + 9, 2);
}

std::string BuildDate() { return SplashDate(__DATE__); }

frmSplash::frmSplash(const GameState& g) : Form("frmSplash"), g_(g) {}

void frmSplash::Form_Load() {
    lblProductName.SetText(std::string(AppName) + " " + Version);
    lblDate.SetText("Built " + BuildDate() + ".");
    timerEnabled_ = true;
}

void frmSplash::Timer1_Timer() {
    if (g_.SplashAtStartup) Unload();
}

void frmSplash::Command1_Click() { Unload(); }

void frmSplash::Form_KeyPress() { Unload(); }

void frmSplash::Frame1_Click() { Unload(); }

void frmSplash::Unload() {
    // A second close request returns here, so OnUnload runs at most once.
    if (unloaded_) return;
    unloaded_ = true;
    timerEnabled_ = false;
    if (OnUnload) OnUnload();
}

}  // namespace lodrin
