/*
 * Implements DurableFile on Windows around one handle, held from OpenMade until Close. Append
 * moves the file pointer to the end, writes, then calls FlushFileBuffers, so a true return means
 * those bytes and any earlier cut reached the disk. CutTo only shortens the file and leaves the
 * flush to the next Append. CopyTo writes a `.part` file, flushes it and renames it over the
 * target with write-through. Failures pass the GetLastError code to Fail.
 */
#include "resources/durable_file.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace
{
// The header stores the handle as void*; this casts it back for the API calls.
HANDLE Handle(void* handle)
{
    return static_cast<HANDLE>(handle);
}
} // namespace

DurableFile::Opened DurableFile::OpenMade(const fs::path& path, std::vector<fs::path>)
{
    // NTFS journals its folders: the new names need no flush of their own.
    // Others may read it, but no other process may open it to write, rename or remove it while
    // this one holds it.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        // Another open handle refuses to share read-write access with this one: nothing is stored,
        // and Reason() is not set.
        if (error == ERROR_SHARING_VIOLATION)
            return Opened::InUse;
        Fail(static_cast<int>(error));
        return Opened::Failed;
    }
    // The handle and the name are stored only on success.
    m_handle = handle;
    m_path = path;
    return Opened::Ok;
}

void DurableFile::Close()
{
    if (m_handle)
        CloseHandle(Handle(m_handle));
    // Cleared even when already null, so Close may be called twice.
    m_handle = nullptr;
}

bool DurableFile::IsOpen() const
{
    return m_handle != nullptr;
}

std::string DurableFile::ReadAll()
{
    std::string bytes;
    LARGE_INTEGER start{};
    // Reads from the start, wherever an earlier Append or CopyTo left the shared pointer.
    if (!SetFilePointerEx(Handle(m_handle), start, nullptr, FILE_BEGIN))
    {
        Fail(static_cast<int>(GetLastError()));
        return std::string();
    }
    char buffer[8192];
    for (;;)
    {
        DWORD got = 0;
        if (!ReadFile(Handle(m_handle), buffer, sizeof buffer, &got, nullptr))
        {
            Fail(static_cast<int>(GetLastError()));
            return std::string();
        }
        // On a synchronous handle, end of file is a successful read of zero bytes.
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

bool DurableFile::Append(const std::string& bytes)
{
    if (!m_handle)
        return Fail(ERROR_INVALID_HANDLE);
    LARGE_INTEGER end{};
    // The handle is not opened for appending, so every write seeks to the end first.
    if (!SetFilePointerEx(Handle(m_handle), end, nullptr, FILE_END))
        return Fail(static_cast<int>(GetLastError()));
    // WriteFile may write fewer bytes than asked, and the loop resumes at `done`. An empty string
    // skips the loop and only flushes, which makes an earlier CutTo durable.
    for (size_t done = 0; done < bytes.size();)
    {
        DWORD wrote = 0;
        if (!WriteFile(Handle(m_handle), bytes.data() + done,
                       static_cast<DWORD>(bytes.size() - done), &wrote, nullptr))
            return Fail(static_cast<int>(GetLastError()));
        done += wrote;
    }
    // Flushes the data and the metadata, including a length shortened by CutTo.
    if (!FlushFileBuffers(Handle(m_handle)))
        return Fail(static_cast<int>(GetLastError()));
    return true;
}

bool DurableFile::CutTo(std::size_t length)
{
    if (!m_handle)
        return Fail(ERROR_INVALID_HANDLE);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(Handle(m_handle), &size))
        return Fail(static_cast<int>(GetLastError()));
    // A length at or past the size changes nothing: size 100, length 150 returns true.
    if (static_cast<unsigned long long>(size.QuadPart) <= length)
        return true;
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(length);
    // SetEndOfFile truncates at the pointer, so the pointer must be at `length` first.
    if (!SetFilePointerEx(Handle(m_handle), at, nullptr, FILE_BEGIN) || !SetEndOfFile(Handle(m_handle)))
        return Fail(static_cast<int>(GetLastError()));
    return true;
}

bool DurableFile::CopyTo(const fs::path& to)
{
    if (!m_handle)
        return Fail(ERROR_INVALID_HANDLE);
    fs::path part = to;
    // For `run.txt` this gives `run.txt.part` in the same folder, so the final move stays within
    // that folder.
    part += L".part";
    // A part left by an earlier try that was cut short is written over.
    const HANDLE copy = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE)
        return Fail(static_cast<int>(GetLastError()));
    // Errors are collected here rather than returned, so the part file is closed, and removed
    // after a failure, on every path.
    DWORD error = 0;
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(Handle(m_handle), start, nullptr, FILE_BEGIN))
        error = GetLastError();
    char buffer[8192];
    while (error == 0)
    {
        DWORD got = 0, wrote = 0;
        // A short write counts as a failure; when GetLastError gives no code, ERROR_WRITE_FAULT is
        // used instead.
        if (!ReadFile(Handle(m_handle), buffer, sizeof buffer, &got, nullptr))
            error = GetLastError();
        else if (got == 0)
            break;
        else if (!WriteFile(copy, buffer, got, &wrote, nullptr) || wrote != got)
            error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    }
    // Flushed before the rename, so the name never points at data that is only in the cache.
    if (error == 0 && !FlushFileBuffers(copy))
        error = GetLastError();
    // Closed before the move, because the part file was opened with no sharing.
    CloseHandle(copy);
    // Only a whole copy gets the name; written through, so it is on the disk when this returns.
    if (error == 0 && !MoveFileExW(part.c_str(), to.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != 0)
    {
        // Removes whatever part was written; the source file is not touched.
        DeleteFileW(part.c_str());
        return Fail(static_cast<int>(error));
    }
    return true;
}
