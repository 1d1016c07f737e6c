// Preference store latency. The store lives in a fresh folder under PLUSH_BENCH_DIR, or the
// system temp dir; use a folder on the disk the game will run from (not tmpfs) for real figures.
#include "engine/platform/Prefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class BenchStore {
public:
    BenchStore() {
        const char* base = std::getenv("PLUSH_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        dir_ = pattern;
        std::string notice;
        prefs = engine::Prefs::Open(dir_ / "prefs.db", &notice);
        if (!prefs) {
            throw std::runtime_error("cannot open the store: " + notice);
        }
    }
    ~BenchStore() {
        prefs.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::unique_ptr<engine::Prefs> prefs;

private:
    std::filesystem::path dir_;
};

std::vector<std::string> Keys(std::size_t count, const char* prefix) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i) {
        keys.push_back(prefix + std::to_string(i));
    }
    return keys;
}

void BM_SetIntSameKey(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) {
        store.prefs->SetInt("GOLD", ++value);
    }
}
BENCHMARK(BM_SetIntSameKey);

void BM_SetIntFreshKey(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    std::string key;
    for (auto _ : state) {
        key = "DataTypeSkinWEAPON";
        key += std::to_string(++value);
        store.prefs->SetInt(key, value);
    }
}
BENCHMARK(BM_SetIntFreshKey);

void BM_SetStringSameKey(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    std::string text(160, 'x'); // about the size of the progression record
    for (auto _ : state) {
        text.replace(0, 10, std::to_string(1000000000 + ++value));
        store.prefs->SetString("DataLevel", text);
    }
}
BENCHMARK(BM_SetStringSameKey);

// The others write back to back, which never leaves the worker time to catch up, so the WAL
// only grows. Here one iteration is a burst of 8 writes followed by an untimed 2 ms gap, like a
// game frame that saves a few values: the WAL is folded back and restarted between bursts.
void BM_SetIntBurstsOf8(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    double micros = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 8; ++i) {
            store.prefs->SetInt("GOLD", ++value);
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        micros += spent.count() * 1e6;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    state.counters["us_per_write"] = micros / value;
    state.counters["walFrames"] = store.prefs->GetStats().walFrames;
}
BENCHMARK(BM_SetIntBurstsOf8)->UseManualTime()->Iterations(2000);

// Every write timed on its own: the tail shows whether checkpoints ever land on the writer.
void BM_SetIntLatencyTail(benchmark::State& state) {
    BenchStore store;
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.prefs->SetInt("GOLD", ++value);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["checkpoints"] = static_cast<double>(store.prefs->GetStats().checkpoints);
}
BENCHMARK(BM_SetIntLatencyTail)->Iterations(50000);

// Writes with no pause at all, the worst case for the log: the background checkpoints never
// find it idle. Reports how large the WAL grows and what the writer pays when it is cut back.
void BM_BackToBackWritesKeepTheLogBounded(benchmark::State& state) {
    BenchStore store;
    const std::filesystem::path wal = store.prefs->File().string() + "-wal";
    const std::string payload(200, 'x');
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::uintmax_t largest = 0;
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.prefs->SetString("key" + std::to_string(i % 64), payload + std::to_string(i));
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (++i % 1000 == 0) {
            std::error_code ec;
            largest = std::max(largest, std::filesystem::file_size(wal, ec));
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["wal_peak_MB"] = static_cast<double>(largest) / (1024.0 * 1024.0);
    state.counters["p999_us"] =
        micros[static_cast<std::size_t>(0.999 * static_cast<double>(micros.size() - 1))];
    state.counters["max_us"] = micros.back();
    state.counters["checkpoints"] = static_cast<double>(store.prefs->GetStats().checkpoints);
}
BENCHMARK(BM_BackToBackWritesKeepTheLogBounded)->Iterations(200000)->Unit(benchmark::kMillisecond);

void BM_GetIntHit(benchmark::State& state) {
    BenchStore store;
    const auto keys = Keys(1024, "DataTypeSkinBULLET");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store.prefs->SetInt(keys[i], static_cast<int>(i));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.prefs->GetInt(keys[i++ & 1023], -1));
    }
}
BENCHMARK(BM_GetIntHit);

void BM_GetIntMiss(benchmark::State& state) {
    BenchStore store;
    for (const auto& key : Keys(1024, "DataTypeSkinBULLET")) {
        store.prefs->SetInt(key, 1);
    }
    const auto missing = Keys(1024, "HAS_REWARDWEAPON");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.prefs->GetInt(missing[i++ & 1023], -1));
    }
}
BENCHMARK(BM_GetIntMiss);

} // namespace

BENCHMARK_MAIN();
