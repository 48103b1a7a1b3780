// rb_playbot: plays the levels of the build list many times, headless, one
// process per run (each its own engine), and prints per level how the runs
// ended and every run in which a character left the level or the player got
// stuck, with the seed and mode that repeat it. docs/playtesting.md.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "tools/playbot/play_run.h"

using namespace rb;
using namespace rb::playbot;

namespace {

// The command line's settings, with the defaults that hold for options not given. main copies them
// into the setup of each run.
struct Options {
    std::vector<std::string> levels;  // empty: every level of the build list
    int runs = 10;
    double seconds = 120;
    std::string mode = "both";  // random, goal, player, or both (goal and random alternating by run)
    int jobs = 3;
    uint64_t seed = 1;
    std::string content = "content";
    std::string stuck = "open";  // open: pushing toward open room; any: any push, into walls too
    // Folders for each run's trace, recording and pictures ("" writes none).
    std::string trace, record, shots;
    std::string traits;  // the player-like mode's traits, "" for the calibrated ones
    Beginner beginner;
};

const char* kUsage =
    "usage: rb_playbot [--levels A,B,...] [--runs N] [--seconds S] [--mode random|goal|player|both] [--jobs N]\n"
    "                  [--seed N] [--content DIR] [--stuck open|any] [--traits K=V,...] [--trace DIR]\n"
    "                  [--record DIR] [--screenshots DIR]\n"
    "Plays each level N times (run i has seed N+i; with --mode both, even runs seek goals, odd runs\n"
    "steer at random; player plays as a new player would) and prints wins, losses, runs that reached\n"
    "neither, the median time to the end, and every run where a character left the level or the player\n"
    "was stuck. A level that does not load is reported with the reason. --traits sets the player mode's\n"
    "knobs (noise, hz, damping, flee, furniture, straight, stand; docs/playtesting.md). --trace, --record\n"
    "and --screenshots write each run's trace, its stick as an input script that replays it, and\n"
    "pictures every 10 s and at the end, as DIR/<level>-seed<N>-<mode>.jsonl, .input and -<t>s.png.\n";

// Fills o from option and value pairs. False makes main print the usage and exit with 2; --help
// takes that way too, by being treated as an option without a value.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the value, so the loop's own ++i then lands on the next option.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = a == "--help" ? nullptr : value();
        if (!v) return false;
        char* end = nullptr;
        if (a == "--levels") {
            std::string s = v;
            // Splits at commas and skips empty parts: "A,,B" gives A and B. At the last part q
            // becomes s.size(), so p moves one past it and ends the loop.
            for (size_t p = 0; p <= s.size();) {
                size_t q = s.find(',', p);
                if (q == std::string::npos) q = s.size();
                if (q > p) o.levels.push_back(s.substr(p, q - p));
                p = q + 1;
            }
        } else if (a == "--runs") {
            o.runs = int(std::strtol(v, &end, 10));
        } else if (a == "--seconds") {
            o.seconds = std::strtod(v, &end);
        } else if (a == "--jobs") {
            o.jobs = int(std::strtol(v, &end, 10));
        } else if (a == "--seed") {
            o.seed = std::strtoull(v, &end, 10);
        } else if (a == "--mode") {
            o.mode = v;
            if (o.mode != "random" && o.mode != "goal" && o.mode != "player" && o.mode != "both") return false;
        } else if (a == "--stuck") {
            o.stuck = v;
            if (o.stuck != "open" && o.stuck != "any") return false;
        } else if (a == "--traits") {
            std::string error;
            o.traits = v;
            if (!Beginner::parse(o.traits, o.beginner, error)) {
                std::fprintf(stderr, "rb_playbot: --traits: %s\n", error.c_str());
                return false;
            }
        } else if (a == "--content") {
            o.content = v;
        } else if (a == "--trace") {
            o.trace = v;
        } else if (a == "--record") {
            o.record = v;
        } else if (a == "--screenshots") {
            o.shots = v;
        } else {
            return false;
        }
        // Only the numeric options set end. It then points at the first character not read, so
        // "10x" is refused, while text options leave it null.
        if (end && *end) return false;
    }
    return o.runs > 0 && o.seconds > 0 && o.jobs > 0;
}

// One run and its outcome. The result stays at its default until runAll has collected the child
// that played it.
struct Job {
    RunSetup setup;
    RunResult result;
};

// Runs every job in child processes, at most `parallel` at a time.
void runAll(std::vector<Job>& jobs, int parallel) {
    // What the parent keeps for a running child: the index of its job, and the read end of the
    // pipe its result comes through.
    struct Child {
        size_t job;
        int fd;
    };
    std::map<pid_t, Child> running;
    size_t next = 0;
    // Takes the result of a child that has exited. Reading goes on to the end of the pipe, which
    // comes once no process holds the write end open.
    auto collect = [&](pid_t pid) {
        Child c = running.at(pid);
        running.erase(pid);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(c.fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
        close(c.fd);
        jobs[c.job].result = deserialize(text);
    };
    while (next < jobs.size() || !running.empty()) {
        // Tops up the free places, so a new run starts as soon as one ends rather than when a
        // whole batch is done.
        while (next < jobs.size() && int(running.size()) < parallel) {
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("pipe");
                std::exit(2);
            }
            // Buffered output would be copied into the child by fork and could then be printed
            // twice.
            std::fflush(nullptr);
            pid_t pid = fork();
            if (pid < 0) {
                std::perror("fork");
                std::exit(2);
            }
            // The child plays on its own copy of the memory, so nothing it changes reaches the
            // parent's jobs. The result has to travel back as text through the pipe.
            if (pid == 0) {
                close(fds[0]);
                std::string text = serialize(playOnce(jobs[next].setup));
                // write may take only part of the text, so it is repeated from where the last one
                // stopped.
                for (size_t off = 0; off < text.size();) {
                    ssize_t n = write(fds[1], text.data() + off, text.size() - off);
                    if (n <= 0) break;
                    off += size_t(n);
                }
                close(fds[1]);
                // Leaves without the exit handlers and static destructors copied from the parent,
                // and never returns into the parent's loop.
                _exit(0);
            }
            // Must come before the next fork: a write end left open here, or inherited by a later
            // child, would keep collect from ever seeing the end of the pipe.
            close(fds[1]);
            running[pid] = {next++, fds[0]};
        }
        // A result is a few lines, well within a pipe's buffer: the child
        // never waits for the read, so awaiting its exit first is safe.
        int status = 0;
        // Waits for whichever child ends first. Results are stored by job index, so the order in
        // which runs finish does not change the report.
        pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        if (running.count(done)) collect(done);
    }
}

// Takes a copy because it sorts. For 2, 4, 8 and 10 it gives (4 + 8) / 2 = 6. An empty list gives
// -1, which no real end time can be, and the table shows it as "-".
double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

// Lists the jobs, plays them all, then prints the table, the incidents and the errors. Exits with
// 2 when the arguments, the build list or starting a child fails, with 1 when a run reported an
// error, else with 0; incidents alone do not change the exit code.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (o.levels.empty()) {
        // The build list, without the entry scene (index 0), which only loads a level.
        // Gone before the first fork: the runs start from a clean process.
        Engine engine;
        engine.content().setRoot(o.content);
        try {
            engine.content().loadBuildList();
        } catch (const LoadError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
        const auto& list = engine.content().buildList();
        for (size_t i = 1; i < list.size(); ++i) o.levels.push_back(list[i]);
    }
    std::vector<Job> jobs;
    for (const std::string& level : o.levels)
        for (int i = 0; i < o.runs; ++i) {
            Job j;
            j.setup.content = o.content;
            j.setup.level = level;
            // The seeds start over for each level: with --seed 5 and --runs 3, every level is
            // played with 5, 6 and 7.
            j.setup.seed = o.seed + uint64_t(i);
            j.setup.seconds = o.seconds;
            j.setup.stuck = o.stuck == "any" ? StuckRule::AnyPush : StuckRule::OpenRoom;
            j.setup.beginner = o.beginner;
            // The last case is "both", where the run's index decides and not its seed: with --seed
            // 1, seed 1 seeks goals and seed 2 steers at random.
            j.setup.mode = o.mode == "random"   ? Mode::Random
                           : o.mode == "goal"   ? Mode::Goal
                           : o.mode == "player" ? Mode::Player
                                                : (i % 2 ? Mode::Random : Mode::Goal);
            // Begins with the slash that joins it to the folder. The pictures get no extension
            // here, since one run writes several.
            const std::string stem =
                "/" + level + "-seed" + std::to_string(j.setup.seed) + "-" + modeName(j.setup.mode);
            if (!o.trace.empty()) j.setup.trace = o.trace + stem + ".jsonl";
            if (!o.record.empty()) j.setup.record = o.record + stem + ".input";
            if (!o.shots.empty()) j.setup.shots = o.shots + stem;
            jobs.push_back(j);
        }
    std::printf("playbot: %d runs per level of up to %g s, mode %s, seeds %llu..%llu, %d jobs%s%s\n", o.runs,
                o.seconds, o.mode.c_str(), (unsigned long long)o.seed,
                (unsigned long long)(o.seed + uint64_t(o.runs) - 1), o.jobs, o.mode == "player" ? ", traits " : "",
                o.mode == "player" ? o.beginner.describe().c_str() : "");
    // Shows the header at once; the table follows only when all the runs are over.
    std::fflush(stdout);
    runAll(jobs, o.jobs);

    std::printf("%-10s %5s %5s %7s %8s %15s\n", "level", "runs", "wins", "losses", "neither", "median end (s)");
    int failed = 0;
    for (const std::string& level : o.levels) {
        int wins = 0, losses = 0, neither = 0, played = 0;
        std::vector<double> ends;
        for (const Job& j : jobs) {
            if (j.setup.level != level) continue;
            if (!j.result.error.empty()) ++failed;
            // rfind from position 0 tests for a prefix. A run with another error still counts as
            // played, though it has already been added to failed.
            if (j.result.error.rfind("not loaded: ", 0) == 0 || j.result.error == "the run ended without a result")
                continue;  // no run at all: neither won nor lost, told below with its reason
            ++played;
            // Only a run that was won or lost has an end time for the median; one that reached
            // neither would distort it.
            switch (j.result.outcome) {
                case RunResult::Outcome::Won: ++wins, ends.push_back(j.result.endTime); break;
                case RunResult::Outcome::Lost: ++losses, ends.push_back(j.result.endTime); break;
                case RunResult::Outcome::Neither: ++neither; break;
            }
        }
        double m = median(ends);
        char med[32];
        if (m < 0) std::snprintf(med, sizeof med, "-");
        else std::snprintf(med, sizeof med, "%.1f", m);
        std::printf("%-10s %5d %5d %7d %8d %15s\n", level.c_str(), played, wins, losses, neither, med);
    }
    int incidents = 0;
    for (const Job& j : jobs) incidents += int(j.result.incidents.size());
    std::printf("incidents: %d\n", incidents);
    // The replay line names the run's own mode, never "both": a single run has index 0, which
    // "both" would always make a goal run. The time limit, stuck rule and traits are repeated when
    // they matter to the run.
    for (const Job& j : jobs)
        for (const Incident& i : j.result.incidents)
            std::printf(
                "  %s seed %llu %s: %s %s at %.2f s, (%.2f, %.2f, %.2f); replay: rb_playbot --levels %s "
                "--runs 1 --seed %llu --mode %s --seconds %g%s%s%s\n",
                j.setup.level.c_str(), (unsigned long long)j.setup.seed, modeName(j.setup.mode), i.object.c_str(),
                i.what.c_str(), i.t, i.pos.x, i.pos.y, i.pos.z, j.setup.level.c_str(), (unsigned long long)j.setup.seed,
                modeName(j.setup.mode), o.seconds, o.stuck == "any" ? " --stuck any" : "",
                o.traits.empty() ? "" : " --traits ", o.traits.c_str());
    // A level that does not load fails every run the same way: told once.
    std::set<std::string> told;
    // insert reports true only for a new pair of level and reason, so the first seed that met it
    // is named, and a different reason on the same level is still printed.
    for (const Job& j : jobs)
        if (!j.result.error.empty() && told.insert(j.setup.level + "|" + j.result.error).second)
            std::fprintf(stderr, "%s seed %llu: %s\n", j.setup.level.c_str(), (unsigned long long)j.setup.seed,
                         j.result.error.c_str());
    return failed ? 1 : 0;
}
