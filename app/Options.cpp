/*
 * Turns the command line into an Options value or into one error line. parseOptions walks the
 * words once from left to right; two local helpers fetch the word after a flag, convert it and
 * move the loop index past it. Each value is checked as soon as it is read, and the first failure
 * ends the parse, so a half-filled Options never leaves the function. A flag given twice keeps its
 * later value.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {
// Beyond these a run would never end or would not fit in memory.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
// The --size error line spells this limit out as text, so a change here needs one there too.
constexpr int kMaxSide = 7680;
constexpr double kMinFixedDt = 1e-4;

// Converts the whole of s or fails: "12x" is refused, not read as 12. On failure out may already
// hold the leading digits, so a caller must not use it then.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // strtod stops at the first character it can't use, so end has to sit on the terminator:
        // "1.5s" stops at the s and fails. An empty string would pass that test, hence the
        // separate check. Text such as "inf", "nan" or "1e999" does convert, and only isfinite
        // turns it away.
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
        out = T(v);
        return true;
    } else {
        // from_chars reports a number too big for the type as an error, and takes no leading space
        // or plus sign. For an unsigned type it refuses a minus as well, so "--seed -1" fails
        // instead of wrapping round.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}
}  // namespace

namespace {
// A word of the command line as the error line shows it: on one line, and short.
std::string shown(const std::string& word) {
    std::string s = word.substr(0, 80);
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there, and
    // each would turn into a question mark.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return word.size() > 80 ? s + "..." : s;
}
}  // namespace

// The defaults and ranges in this text are typed by hand; they must follow the initial values in
// Options and the checks in parseOptions.
const char* usageText() {
    return "usage: carwash [flags]\n"
           "  --headless          run without a window (offscreen frame)\n"
           "  --data-dir DIR      keep saved data in DIR\n"
           "  --scene NAME        start in scene NAME\n"
           "  --seed N            seed the game's random numbers\n"
           "  --frames N          quit after N frames\n"
           "  --seconds S         quit after S seconds of game time\n"
           "  --fixed-dt S        frame time of a headless run (default 1/60)\n"
           "  --log FILE          also write the log to FILE\n"
           "  --print-prefs       print every saved key as key=value at exit\n"
           "  --screenshot FILE   save the last frame as PNG at exit\n"
           "  --size WxH          frame size (default 1920x1080)\n"
           "  --fullscreen        full-screen window\n"
           "  --car K             wash car K (0-21) straight away\n"
           "  --autoplay          the robot player plays\n"
           "  --monkey N          play N random events over every scene, then quit\n"
           "  --help              this text\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after flag a, or sets error and returns false. Only a double dash marks
        // a flag, so "--frames -5" gets through here and is refused by the range check instead.
        auto value = [&](std::string& out) {
            // The next flag is not a value: "--data-dir --headless" lacks the folder.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1].empty()) {
                error = "carwash: " + shown(a) + " needs a value (see --help)";
                return false;
            }
            // Moving i here makes the loop's own increment land on the word after the value.
            out = args[++i];
            return true;
        };
        // Writes straight into a field of Options; the field's type decides how parseNumber reads
        // the text.
        auto number = [&](auto& out) {
            std::string v;
            if (!value(v)) return false;
            if (!parseNumber(v, out)) {
                error = "carwash: bad value '" + shown(v) + "' for " + a + " (see --help)";
                return false;
            }
            return true;
        };
        bool ok = true;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--data-dir")
            ok = value(o.dataDir);
        else if (a == "--scene")
            ok = value(o.scene);
        else if (a == "--seed")
            ok = number(o.seed) && (o.seedGiven = true);
        else if (a == "--frames") {
            ok = number(o.frames);
            if (ok && o.frames < 0) {
                error = "carwash: --frames must be 0 or more";
                ok = false;
            }
        } else if (a == "--seconds") {
            ok = number(o.seconds);
            if (ok && !(o.seconds >= 0 && o.seconds <= kMaxSeconds)) {
                error = "carwash: --seconds must be between 0 and a year (31536000)";
                ok = false;
            }
        } else if (a == "--fixed-dt") {
            ok = number(o.fixedDt);
            // The frame runs on a float: anything smaller would be a frame of no time.
            if (ok && !(float(o.fixedDt) >= kMinFixedDt && o.fixedDt <= 1)) {
                error = "carwash: --fixed-dt must be between 0.0001 and 1 second";
                ok = false;
            }
        } else if (a == "--log")
            ok = value(o.logFile);
        else if (a == "--print-prefs")
            o.printPrefs = true;
        else if (a == "--screenshot")
            ok = value(o.screenshot);
        else if (a == "--size") {
            std::string v;
            ok = value(v);
            auto x = v.find('x');
            // "1280x720" splits at index 4 into "1280" and "720"; "1280x720x2" fails because
            // "720x2" is not a number. Testing ok first keeps the "needs a value" error from being
            // overwritten.
            if (ok && (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) ||
                       !parseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
                       o.width > kMaxSide || o.height > kMaxSide)) {
                error = "carwash: bad --size '" + shown(v) +
                        "', expected WxH such as 1280x720, each side 64 to 7680";
                ok = false;
            }
        } else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--car") {
            ok = number(o.car);
            // The default of -1 means no car was chosen, and it can't be typed: "--car -1" is an
            // error.
            if (ok && (o.car < 0 || o.car > 21)) {
                error = "carwash: --car must be between 0 and 21";
                ok = false;
            }
        } else if (a == "--monkey") {
            ok = number(o.monkey);
            if (ok && o.monkey < 0) {
                error = "carwash: --monkey must be 0 or more";
                ok = false;
            }
        } else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else {
            error = "carwash: unknown flag '" + shown(a) + "' (see --help)";
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    // Reached only when every word was accepted, so a bad flag is an error even beside --help.
    return o;
}

}  // namespace app
