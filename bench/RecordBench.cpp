// SPDX-License-Identifier: GPL-3.0-or-later
// The game record at the lengths a keen player gathers over years: games per
// second moved to the archive at a game start, listed by the history and
// exported as a match. Each benchmark's argument is the number of games.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "flow/History.h"
#include "qt/HistoryView.h"
#include "store/GameRecorder.h"
#include "store/History.h"
#include "store/RecordArchive.h"
#include "support/RandomGames.h"
#include "support/StoreRig.h"
#include "tools/ExportMat.h"
#include "ui/frmHistory.h"

namespace {

namespace fs = std::filesystem;
using namespace lodrin;

// A record of `games` games, 200 different games over and over.
void WriteRecord(const fs::path& path, std::int64_t games) {
    std::vector<std::string> kinds;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        kinds.emplace_back(1, '\n');
        kinds.back() += FormatGame(test::RandomGame(seed));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::int64_t i = 0; i < games; ++i) out << kinds[static_cast<std::size_t>(i % 200)];
}

GameRecord Header() {
    GameRecord h;
    h.started = "2026-12-20 17:01:02";
    h.player = "Ann";
    return h;
}

// A game start with a record of this many games: all but the record's cap
// move to the archive, then the game's first lines are written.
void BM_RecordArchiveMove(benchmark::State& state) {
    test::StoreRig rig;
    const RecordFiles files = RecordFilesOf(rig.folder, "Ann");
    const fs::path original = rig.folder / "original";
    WriteRecord(original, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(original, files.record, fs::copy_options::overwrite_existing);
        fs::remove(files.archive);
        state.ResumeTiming();
        GameRecorder recorder(rig.folder, "Ann");
        benchmark::DoNotOptimize(recorder.BeginGame(Header()));
    }
    state.SetItemsProcessed(state.iterations() *
                            (state.range(0) - static_cast<std::int64_t>(RecordCap)));
}
BENCHMARK(BM_RecordArchiveMove)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The history window's rows of an archive of this many games and a full
// record, loaded into the window's model: the rows only, a game's moves are
// read when it is chosen.
void BM_RecordHistoryList(benchmark::State& state) {
    test::StoreRig rig;
    const RecordFiles files = RecordFilesOf(rig.folder, "Ann");
    WriteRecord(files.archive, state.range(0));
    WriteRecord(files.record, static_cast<std::int64_t>(RecordCap));
    for (auto _ : state) {
        const HistoryList list = ListHistory(rig.folder, "Ann");
        frmHistory form;
        LoadHistoryForm(form, list, "Ann");
        benchmark::DoNotOptimize(form.RowCount());
    }
    state.SetItemsProcessed(state.iterations() *
                            (state.range(0) + static_cast<std::int64_t>(RecordCap)));
}
BENCHMARK(BM_RecordHistoryList)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bytes the program holds from the heap.
double HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// The history window itself over an archive of this many games and a full
// record: the rows listed, the window made and shown with its list drawn.
// `MB` is the heap the open window holds above what it held before it
// opened.
void BM_RecordHistoryWindow(benchmark::State& state) {
    test::StoreRig rig;
    const RecordFiles files = RecordFilesOf(rig.folder, "Ann");
    WriteRecord(files.archive, state.range(0));
    WriteRecord(files.record, static_cast<std::int64_t>(RecordCap));
    double held = 0;
    for (auto _ : state) {
        const double before = HeapBytes();
        {
            const HistoryList list = ListHistory(rig.folder, "Ann");
            frmHistory form;
            LoadHistoryForm(form, list, "Ann");
            qt::HistoryView view(form, nullptr);
            view.show();
            QApplication::processEvents();
            view.repaint();
            held = HeapBytes() - before;
        }
        QApplication::processEvents();
    }
    state.counters["MB"] = held / 1e6;
    state.SetItemsProcessed(state.iterations() *
                            (state.range(0) + static_cast<std::int64_t>(RecordCap)));
}
BENCHMARK(BM_RecordHistoryWindow)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The history window's "Export all" of an archive of this many games and a
// full record, once listed: each game read back from its file and written.
void BM_RecordHistoryExportAll(benchmark::State& state) {
    test::StoreRig rig;
    const RecordFiles files = RecordFilesOf(rig.folder, "Ann");
    WriteRecord(files.archive, state.range(0));
    WriteRecord(files.record, static_cast<std::int64_t>(RecordCap));
    const HistoryList list = ListHistory(rig.folder, "Ann");
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < list.games.size(); ++i)
        if (list.games[i].exportable) all.push_back(i);
    int written = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ExportListedGames(rig.folder / "Ann games.mat", list, all, "Ann", written));
    state.SetItemsProcessed(state.iterations() * written);
}
BENCHMARK(BM_RecordHistoryExportAll)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// `lodrin-engine export-mat` of a record of this many games.
void BM_RecordExport(benchmark::State& state) {
    test::StoreRig rig;
    const fs::path file = rig.folder / "Ann.REC";
    WriteRecord(file, state.range(0));
    for (auto _ : state) {
        std::ofstream out(rig.folder / "Ann.mat", std::ios::binary | std::ios::trunc);
        std::ostringstream err;
        benchmark::DoNotOptimize(RunExportMat({file.string()}, out, err));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordExport)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
