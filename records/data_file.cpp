/*
 * Bounds-checked, little-endian reading and buffered, replace-on-commit writing of data files.
 * DataFileOpenRead loads the whole file into memory, checks the u32 head and stores it in the
 * thread-local RecordReading.nFileVersion, which record loaders consult. The cDataReader then
 * serves each value from its byte vector, and its first failure sticks. cDataWriter gathers bytes
 * into 64 KiB blocks before writing them to a temporary file. Commit, reached through
 * DataFileClose, flushes and closes that file and only then lets it replace the target.
 */
#include "records/data_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>
#include <utility>

#include "base/file_replace.h"
#include "base/log.h"
#include "records/data_record.h"

namespace {

// Writes are gathered into blocks of this size before they go to the file.
constexpr size_t kWriteBlock = 64 * 1024;

// A reader or writer reports only its first failure: what follows is a
// consequence of it.
void ReportFirstFailure(bool& failed, const std::string& where, const char* format, va_list args)
{
    if (failed) return;
    failed = true;
    // The location comes first, e.g. "x.dat" at byte 12, then the caller's formatted reason.
    ReportLog("err data file %s: %s", where.c_str(), FormatTextV(format, args).c_str());
}

uint32_t LoadU32(const unsigned char* p)
{
    // Least significant byte first: bytes 01 00 00 00 give 1, bytes 00 01 00 00 give 256.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The whole content of a file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return false;
    unsigned char block[16 * 1024];
    size_t n;
    bool ok = true;
    try {
        while ((n = std::fread(block, 1, sizeof block, fp)) > 0) bytes.insert(bytes.end(), block, block + n);
        ok = !std::ferror(fp);
    } catch (const std::bad_alloc&) {
        ReportLog("err data file \"%s\": too large to hold in memory", path.c_str());
        // Swapping with an empty vector releases the memory already gathered, which clear would
        // keep as capacity.
        std::vector<unsigned char>().swap(bytes);
        ok = false;
    }
    std::fclose(fp);
    return ok;
}

}  // namespace

cDataReader::cDataReader(std::string path, std::vector<unsigned char> bytes)
    : m_sPath(std::move(path)), m_Bytes(std::move(bytes))
{}

bool cDataReader::Fail(const char* format, ...)
{
    if (m_bFailed) return false;
    va_list args;
    va_start(args, format);
    // m_nPos is still the position before the failing value, because Skip only advances on
    // success.
    ReportFirstFailure(m_bFailed, FormatText("\"%s\" at byte %lu", m_sPath.c_str(), static_cast<unsigned long>(m_nPos)),
                       format, args);
    va_end(args);
    return false;
}

bool cDataReader::Read(void* dst, size_t n)
{
    // The start is taken before Skip advances m_nPos; the copy then comes from that old position.
    // With n equal to 0 nothing is copied, so dst may be null.
    size_t at = m_nPos;
    if (!Skip(n)) return false;
    if (n) std::memcpy(dst, m_Bytes.data() + at, n);
    return true;
}

bool cDataReader::Skip(size_t n)
{
    if (m_bFailed) return false;
    // Comparing against size minus position, instead of position plus n, keeps a huge n from
    // wrapping the sum. m_nPos never exceeds the size, so the subtraction cannot wrap.
    if (n > m_Bytes.size() - m_nPos)
        return Fail("the file ends inside a value (%lu bytes wanted, %lu left)", static_cast<unsigned long>(n),
                    static_cast<unsigned long>(m_Bytes.size() - m_nPos));
    m_nPos += n;
    return true;
}

bool cDataReader::ChargeBuilt(size_t records)
{
    if (m_bFailed) return false;
    // Example: a 1000-byte file may build max(1000, 262144) = 262144 records, while a
    // 1,000,000-byte file may build 1,000,000.
    const size_t budget = std::max(m_Bytes.size() * BUILT_RECORDS_PER_BYTE, MIN_BUILT_RECORDS);
    // The count accumulates over every call made while this file is read.
    m_nBuilt += records;
    if (m_nBuilt > budget)
        return Fail("inheritance copies more than %lu records, the most a file of %lu bytes may build",
                    static_cast<unsigned long>(budget), static_cast<unsigned long>(m_Bytes.size()));
    return true;
}

bool cDataReader::ReadU32(uint32_t& v)
{
    unsigned char b[4] = {};
    if (!Read(b, 4)) return false;
    v = LoadU32(b);
    return true;
}

bool cDataReader::PeekU32(uint32_t& v) const
{
    // Remaining is 0 once the reader has failed, so a failed reader never peeks.
    if (Remaining() < 4) return false;
    v = LoadU32(m_Bytes.data() + m_nPos);
    return true;
}

bool cDataReader::ReadI32(int32_t& v)
{
    uint32_t u;
    if (!ReadU32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool cDataReader::ReadI16(int16_t& v)
{
    unsigned char b[2] = {};
    if (!Read(b, 2)) return false;
    // Bytes FF FF give 0xFFFF, which the cast turns into -1.
    v = static_cast<int16_t>(static_cast<uint16_t>(b[0] | b[1] << 8));
    return true;
}

bool cDataReader::ReadCount(uint32_t& n, size_t minItemBytes)
{
    uint32_t count;
    n = 0;
    if (!ReadU32(count)) return false;
    // Each item takes at least one byte, whatever the caller says.
    if (minItemBytes == 0) minItemBytes = 1;
    // Dividing avoids overflowing count times minItemBytes. Example: with 10 bytes left and 4-byte
    // items, at most 2 fit, so a count of 3 is refused.
    if (count > Remaining() / minItemBytes)
        return Fail("count %lu of items of at least %lu bytes exceeds the %lu bytes left",
                    static_cast<unsigned long>(count), static_cast<unsigned long>(minItemBytes),
                    static_cast<unsigned long>(Remaining()));
    n = count;
    return true;
}

bool cDataReader::ReadByteVector(std::vector<unsigned char>& v)
{
    uint32_t n;
    if (!ReadCount(n, 1)) return false;
    // The vector is filled in a temporary and swapped in only on success, so v keeps its content
    // on failure.
    std::vector<unsigned char> bytes(n);
    if (!Read(bytes.data(), n)) return false;
    v.swap(bytes);
    return true;
}

bool cDataReader::ReadIntVector(std::vector<int32_t>& v)
{
    uint32_t n;
    if (!ReadCount(n, 4)) return false;
    std::vector<int32_t> values(n);
    // ReadCount already guaranteed 4 times n bytes, so these reads are served from the bytes left.
    for (int32_t& value : values)
        if (!ReadI32(value)) return false;
    v.swap(values);
    return true;
}

cDataWriter::cDataWriter(std::string path, std::string tempPath)
    : m_sPath(std::move(path)), m_sTempPath(std::move(tempPath))
{
    // When fopen fails, m_fp stays null and IsOpen reports false; every later write only fills the
    // buffer.
    m_fp = std::fopen(m_sTempPath.c_str(), "wb");
}

cDataWriter::~cDataWriter() { Discard(); }

void cDataWriter::Discard()
{
    if (!m_fp) return;
    // m_fp is set to null, so a second Discard, or the destructor after Commit, does nothing.
    std::fclose(m_fp);
    m_fp = nullptr;
    std::remove(m_sTempPath.c_str());
}

bool cDataWriter::Fail(const char* format, ...)
{
    if (m_bFailed) return false;
    va_list args;
    va_start(args, format);
    ReportFirstFailure(m_bFailed, FormatText("\"%s\" not saved", m_sPath.c_str()), format, args);
    va_end(args);
    return false;
}

bool cDataWriter::Flush()
{
    if (m_bFailed || !m_fp) return false;
    // After a short write the buffer is not cleared and the writer is failed, so Write ignores
    // everything that follows.
    if (!m_Buffer.empty() && std::fwrite(m_Buffer.data(), 1, m_Buffer.size(), m_fp) != m_Buffer.size())
        return Fail("writing \"%s\" failed", m_sTempPath.c_str());
    m_Buffer.clear();
    return true;
}

void cDataWriter::Write(const void* src, size_t n)
{
    if (m_bFailed) return;
    const unsigned char* p = static_cast<const unsigned char*>(src);
    m_Buffer.insert(m_Buffer.end(), p, p + n);
    // The buffer is flushed once it reaches 64 KiB; a single large Write may push it past that
    // first.
    if (m_Buffer.size() >= kWriteBlock) Flush();
}

void cDataWriter::WriteU32(uint32_t v)
{
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    Write(b, 4);
}

void cDataWriter::WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }

void cDataWriter::WriteI16(int16_t v)
{
    uint16_t u = static_cast<uint16_t>(v);
    unsigned char b[2] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8)};
    Write(b, 2);
}

void cDataWriter::WriteByteVector(const std::vector<unsigned char>& v)
{
    WriteU32(static_cast<uint32_t>(v.size()));
    Write(v.data(), v.size());
}

void cDataWriter::WriteIntVector(const std::vector<int32_t>& v)
{
    WriteU32(static_cast<uint32_t>(v.size()));
    for (int32_t value : v) WriteI32(value);
}

int cDataWriter::Commit()
{
    if (!m_fp) return 0;
    bool ok = Flush();
    // fflush pushes the stdio buffers out now, so a write error is seen before the close.
    if (ok && std::fflush(m_fp) != 0) ok = Fail("writing \"%s\" failed", m_sTempPath.c_str());
    // The file is always closed, even after a failure, and m_fp is set to null so the destructor's
    // Discard does not close it again.
    int closed = std::fclose(m_fp);
    m_fp = nullptr;
    if (ok && closed != 0) ok = Fail("closing \"%s\" failed", m_sTempPath.c_str());
    // The target is replaced only when every write, the flush and the close succeeded. The
    // read-only test only chooses which reason is logged.
    if (ok && !ReplaceFileWith(m_sPath, m_sTempPath))
        ok = FileIsReadOnly(m_sPath) ? Fail("the file is read-only and stays as it was")
                                     : Fail("\"%s\" could not replace it", m_sTempPath.c_str());
    // On success the temporary file has become the target; on failure it is removed and the target
    // keeps its content.
    if (!ok) std::remove(m_sTempPath.c_str());
    return ok ? 1 : 0;
}

std::unique_ptr<cDataReader> DataFileOpenRead(const std::string& path)
{
    std::string name = path.empty() ? std::string("err") : path;
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(name, bytes)) return nullptr;
    auto file = std::make_unique<cDataReader>(name, std::move(bytes));
    uint32_t version;
    // A file of fewer than four bytes fails here: the reader logs the reason, and RecordReading is
    // left unchanged.
    if (!file->ReadU32(version)) return nullptr;
    // Read as signed, as the head is written: -1 is no very new version.
    // A newer version is read as ours: every record says how many fields
    // and strings it holds, and one holding more than we know is refused
    // as it is read.
    const int32_t signedVersion = static_cast<int32_t>(version);
    // Example: a head of FF FF FF FF reads as -1 and is refused, and so is 0.
    if (signedVersion < 1) {
        file->Fail("data version %ld is below 1", static_cast<long>(signedVersion));
        return nullptr;
    }
    // The version is set only after the head is accepted. Every record Load reads it from this
    // thread-local state.
    RecordReading.nFileVersion = signedVersion;
    return file;
}

std::unique_ptr<cDataWriter> DataFileOpenWrite(const std::string& path, int dataVersion)
{
    auto file = std::make_unique<cDataWriter>(path, TemporaryPathFor(path));
    if (!file->IsOpen()) return nullptr;
    file->WriteU32(static_cast<uint32_t>(dataVersion));
    return file;
}

int DataFileClose(std::unique_ptr<cDataReader>& file)
{
    if (!file) return 0;
    // The reader's state is taken before it is destroyed; any failed read during the load makes
    // this 0.
    int ok = file->Ok() ? 1 : 0;
    file.reset();
    return ok;
}

int DataFileClose(std::unique_ptr<cDataWriter>& file)
{
    if (!file) return 0;
    int ok = file->Commit();
    file.reset();
    return ok;
}
