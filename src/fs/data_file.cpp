/*
 * Reads and writes the game's text files through PhysicsFS, byte-shifting those whose path
 * contains ".dat". A file opened for reading is read whole into memory, and readToken, readLine,
 * readValue and readInt then consume it from a position. Writes go to a "~new" copy, and only
 * closeFile, after checking for failed writes and setting the time, moves that copy over the real
 * file. Memory variants do the same text work on a string, which is how encodeText produces file
 * bytes.
 */
#include "fs/data_file.h"

#include "fs/vfs.h"

#include <physfs.h>

#include <climits>
#include <cstdio>
#include <utility>

// The test looks for ".dat" anywhere in the path, so "x.dat.bak" is shifted too.
bool pathIsShifted(const std::string& path) { return path.find(".dat") != std::string::npos; }

std::string shiftBytes(const std::string& plain) {
    std::string out(plain);
    for (char& c : out) c = static_cast<char>((static_cast<unsigned char>(c) + BYTE_SHIFT) & 0xFF);
    return out;
}

// Adding 256 before subtracting keeps the sum positive, and the mask wraps it back into a byte,
// undoing shiftBytes.
std::string unshiftBytes(const std::string& stored) {
    std::string out(stored);
    for (char& c : out)
        c = static_cast<char>((static_cast<unsigned char>(c) + 256 - BYTE_SHIFT) & 0xFF);
    return out;
}

DataFile openRead(const std::string& path) {
    DataFile f;
    f.path = path;
    f.shifted = pathIsShifted(path);
    PHYSFS_File* h = PHYSFS_openRead(vfsPath(path).c_str());
    // On failure the result has no handle and no data, so reads find nothing and closeFile returns
    // false.
    if (!h) return f;
    std::string bytes;
    const PHYSFS_sint64 length = PHYSFS_fileLength(h);
    if (length > 0) bytes.reserve(static_cast<size_t>(length));
    char buf[65536];
    for (;;) {
        PHYSFS_sint64 n = PHYSFS_readBytes(h, buf, sizeof buf);
        if (n <= 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    // The handle stays open after reading, and closeFile closes it.
    f.handle = h;
    f.data = f.shifted ? unshiftBytes(bytes) : std::move(bytes);
    return f;
}

DataFile openMemoryRead(const std::string& stored, const std::string& name) {
    DataFile f;
    f.path = name;
    f.shifted = pathIsShifted(name);
    f.memory = true;
    f.data = f.shifted ? unshiftBytes(stored) : stored;
    return f;
}

// The pending copy sits beside the target, so vfsReplace moves it within the same directory.
std::string pendingWritePath(const std::string& path) { return vfsPath(path) + "~new"; }

DataFile openWrite(const std::string& path) {
    DataFile f;
    f.path = path;
    f.shifted = pathIsShifted(path);
    f.writing = true;
    std::string vpath = vfsPath(path);
    size_t slash = vpath.rfind('/');
    // The parent directory is created first, since the "~new" copy cannot be opened in a missing
    // one.
    if (slash != std::string::npos && slash > 0) PHYSFS_mkdir(vpath.substr(0, slash).c_str());
    f.tempPath = pendingWritePath(vpath);
    f.handle = PHYSFS_openWrite(f.tempPath.c_str());
    return f;
}

DataFile openMemoryWrite(const std::string& name) {
    DataFile f;
    f.path = name;
    f.shifted = pathIsShifted(name);
    f.memory = true;
    f.writing = true;
    return f;
}

// A failed write, a failed time change or a failed replace each delete the pending copy and return
// false, leaving the old file as it was. keepPending leaves the checked copy in place without
// replacing.
bool closeFile(DataFile& file) {
    if (file.memory) {
        file.memory = false;
        return true;
    }
    if (!file.handle) return false;
    if (!PHYSFS_close(file.handle)) {
        std::printf("Couldn't close file %s. Reason: %s\n", file.path.c_str(), vfsLastError());
        return false;
    }
    file.handle = nullptr;
    if (!file.writing) return true;
    // The new text is complete on disk: only now does it replace the old file.
    if (file.writeFailed) {
        std::printf("Couldn't close file %s. Reason: %s\n", file.path.c_str(),
                    "not everything could be written; the old copy is kept");
        PHYSFS_delete(file.tempPath.c_str());
        return false;
    }
    // A negative modTime leaves the file's time as the write set it.
    if (file.modTime >= 0 && !vfsSetLastModified(file.tempPath, file.modTime)) {
        std::printf("Couldn't close file %s. Reason: %s\n", file.path.c_str(),
                    "its time could not be set; the old copy is kept");
        PHYSFS_delete(file.tempPath.c_str());
        return false;
    }
    if (file.keepPending) return true;
    if (!vfsReplace(file.tempPath, vfsPath(file.path))) {
        std::printf("Couldn't close file %s. Reason: %s\n", file.path.c_str(),
                    "the new copy could not replace the old one");
        PHYSFS_delete(file.tempPath.c_str());
        return false;
    }
    return true;
}

bool atEnd(const DataFile& file) { return file.pos >= file.data.size(); }

// Returns true whenever a line end was consumed, even for an empty token, but at the end of the
// data only when something was read. CR, LF and CR LF each end one token.
bool readToken(DataFile& file, std::string& out, bool stopAtSpace) {
    // Finds the token's extent first and copies it once: files of many
    // megabytes (a damaged settings file) are read at memory speed.
    const std::string& d = file.data;
    const size_t n = d.size();
    size_t p = file.pos;
    // A line skips its leading spaces. A space-stopped token does not, so two spaces in a row
    // yield an empty token.
    if (!stopAtSpace)
        while (p < n && d[p] == ' ') ++p;
    const size_t start = p;
    for (; p < n; ++p) {
        const unsigned char c = static_cast<unsigned char>(d[p]);
        if (c == 10 || c == 13) break;
        // Byte 160 also ends a value token, alongside the ordinary space.
        if (stopAtSpace && (c == 32 || c == 160)) break;
    }
    out.assign(d, start, p - start);
    // A file whose last line has no line end still yields that line.
    if (p >= n) {
        file.pos = p;
        return !out.empty();
    }
    // A lone CR at the end of the data ends the token there.
    if (d[p++] == 13) {
        if (p >= n) {
            file.pos = p;
            return !out.empty();
        }
        if (d[p] == 10) ++p;
    }
    file.pos = p;
    return true;
}

bool readLine(DataFile& file, std::string& out) { return readToken(file, out, false); }

bool readValue(DataFile& file, std::string& out) {
    for (;;) {
        if (!readToken(file, out, true)) return false;
        // Stepping back two bytes lands inside the token or on a CR. For "##a" ended by LF, pos
        // moves back onto 'a', so readLine reads "a" and consumes the LF, and a comment ended by a
        // space has the rest of its line skipped.
        if (out.size() >= 2 && ((out[0] == '#' && out[1] == '#') || (out[0] == '/' && out[1] == '/'))) {
            // A comment runs to the end of its line, whatever ended the token.
            file.pos = file.pos >= 2 ? file.pos - 2 : 0;
            std::string rest;
            readLine(file, rest);
            continue;
        }
        // Empty tokens from repeated spaces or blank lines are skipped rather than returned.
        if (out.empty()) continue;
        // "*Blank*" is how a file stores an empty value.
        if (out == "*Blank*") out.clear();
        return true;
    }
}

// Leading blanks and one sign are accepted, and reading stops at the first non-digit. Empty or
// digit-less text gives 0.
int parseInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Digits are capped at INT_MAX + 1, so a negative overflow gives INT_MIN and a positive
        // one gives INT_MAX.
        if (value > INT_MAX) {
            value = static_cast<long long>(INT_MAX) + 1;
            break;
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// A missing value reads as 0, the same as a written 0.
int readInt(DataFile& file) {
    std::string token;
    if (!readValue(file, token)) return 0;
    return parseInt(token);
}

// Indents each line by 4 spaces per level, except that the text's first line gets one level less.
// For example, level 2 and "a\nb" give 4 spaces, "a", CR LF, 8 spaces and "b". Empty text or a
// file not open for writing writes nothing and returns false.
bool writeText(int level, DataFile& file, const std::string& text) {
    if (text.empty() || !file.writing) return false;
    std::string out;
    out.reserve(text.size() + 16);
    bool atLineStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Every CR and every LF is written as CR LF.
        if (c == '\n' || c == '\r') {
            out += "\r\n";
            atLineStart = true;
            continue;
        }
        if (atLineStart && level != 0) {
            int n = i == 0 ? level - 1 : level;
            if (n > 0) out.append(static_cast<size_t>(4 * n), ' ');
        }
        out += c;
        atLineStart = false;
    }
    // Shifting is done after the indent and line ends are added, so they are shifted too.
    if (file.shifted) out = shiftBytes(out);
    if (file.memory) {
        file.data += out;
        return true;
    }
    if (!file.handle) return false;
    PHYSFS_sint64 n = PHYSFS_writeBytes(file.handle, out.data(), out.size());
    // A short write marks the file so that closeFile discards the pending copy.
    if (n != static_cast<PHYSFS_sint64>(out.size())) {
        file.writeFailed = true;
        return false;
    }
    return true;
}

bool writeString(const std::string& text, FileSystemPaths& paths, DataFile& file) {
    return writeText(paths.indentLevel, file, text);
}

// The name only decides the shifting; level 0 adds no indent. Empty text gives an empty result.
std::string encodeText(const std::string& plain, bool shifted) {
    DataFile f = openMemoryWrite(shifted ? "x.dat" : "x.txt");
    writeText(0, f, plain);
    return f.data;
}
