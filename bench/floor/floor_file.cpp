// dayvane_floor_file: the plainest reading and saving of a calendar's bytes,
// the floor that scripts/bench times the program's own against.
//
//   dayvane_floor_file FILE.cal REPEATS
//
// Reading is fread of the whole file and decoding every byte from
// Windows-1252 to UTF-16; saving is fwrite of the same bytes to a new file,
// fsync, and rename over the old copy. Prints one line a repeat:
// "read <ms> save <ms>".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Windows-1252 bytes 0x80..0x9F; every other byte is its own character.
const char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool fail(const char *what)
{
    std::perror(what);
    return false;
}

bool readAndDecode(const char *path, std::vector<unsigned char> &bytes, std::u16string &text)
{
    std::FILE *f = std::fopen(path, "rb");
    if (f == nullptr)
        return fail(path);
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    bytes.resize(static_cast<size_t>(size));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != bytes.size())
        return fail("fread");
    text.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = bytes[i];
        text[i] = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
    }
    return true;
}

bool save(const std::string &path, const std::vector<unsigned char> &bytes)
{
    const std::string temporary = path + ".new";
    std::FILE *f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr)
        return fail(temporary.c_str());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
                         ::fsync(::fileno(f)) == 0;
    if (std::fclose(f) != 0 || !written)
        return fail("fwrite");
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("rename");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: dayvane_floor_file FILE.cal REPEATS\n", stderr);
        return 2;
    }
    const std::string copy = std::string(argv[1]) + ".floor";
    const int repeats = std::atoi(argv[2]);
    std::vector<unsigned char> bytes;
    std::u16string text;
    for (int r = 0; r < repeats; ++r) {
        auto t = std::chrono::steady_clock::now();
        if (!readAndDecode(argv[1], bytes, text))
            return 1;
        const double readMs = msSince(t);
        t = std::chrono::steady_clock::now();
        if (!save(copy, bytes))
            return 1;
        const double saveMs = msSince(t);
        std::printf("read %.3f save %.3f\n", readMs, saveMs);
    }
    std::remove(copy.c_str());
    return 0;
}
