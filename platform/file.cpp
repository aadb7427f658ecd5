/*
 * Wraps Qt file devices behind CFile, which opens a path with mode flags and throws CFileException
 * when a read, write, seek, flush or remove fails, turning Qt error codes into causes. Reads,
 * writes, seeks and flushes go through m_device, which is either CFile's own QFile or a device the
 * caller keeps. CommitSaveFile flushes and syncs a QSaveFile before committing, so a late write
 * error leaves the old file in place. QvFileLock holds an exclusive flock on a lock file and polls
 * for it until a deadline passes.
 */
#include "platform/file.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// RemoveError shares accessDenied with PermissionsError; any error not listed becomes
// genericException.
CFileException::Cause CauseOf(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::NoError:
        return CFileException::none;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
        return CFileException::hardIO;
    case QFileDevice::OpenError:
        return CFileException::fileNotFound;
    case QFileDevice::PermissionsError:
        return CFileException::accessDenied;
    case QFileDevice::PositionError:
        return CFileException::badSeek;
    case QFileDevice::ResizeError:
        return CFileException::diskFull;
    case QFileDevice::RemoveError:
        return CFileException::accessDenied;
    default:
        return CFileException::genericException;
    }
}
} // namespace

CFileException::CFileException(Cause cause, QString fileName, QString detail)
    : m_cause(cause), m_strFileName(std::move(fileName)), m_detail(std::move(detail)) {
    // Built once here so that what() can return a pointer into bytes the exception owns for its
    // whole life.
    m_what = (m_strFileName + QStringLiteral(": ") + m_detail).toUtf8();
}

CFile::CFile(const QString& path, UINT flags) {
    CFileException error;
    if (!Open(path, flags, &error))
        throw error;
}

bool CFile::Open(const QString& path, UINT flags, CFileException* error) {
    m_file.close();
    m_file.setFileName(path);
    QIODevice::OpenMode mode;
    // The low two bits choose the access; a value of 3 falls to ReadOnly. Example:
    // modeReadWrite|modeCreate is 0x1002, and 0x1002 & 3 = 2 gives ReadWrite, with Truncate added
    // below.
    switch (flags & 0x3) {
    case modeWrite:
        mode = QIODevice::WriteOnly;
        break;
    case modeReadWrite:
        mode = QIODevice::ReadWrite;
        break;
    default:
        mode = QIODevice::ReadOnly;
        break;
    }
    // QFile creates a missing file when it is opened for writing, so without modeCreate that case
    // is refused here before opening.
    if (flags & modeCreate) {
        if (!(flags & modeNoTruncate))
            mode |= QIODevice::Truncate;
    } else if (mode != QIODevice::ReadOnly && !QFileInfo::exists(path)) {
        if (error)
            *error = CFileException(CFileException::fileNotFound, path,
                                    QStringLiteral("file not found"));
        return false;
    }
    if (!m_file.open(mode)) {
        if (error) {
            CFileException::Cause cause = CauseOf(m_file.error());
            // A path that has gone missing is reported as fileNotFound whatever cause Qt gave,
            // unless creation was asked for.
            if (!QFileInfo::exists(path) && !(flags & modeCreate))
                cause = CFileException::fileNotFound;
            *error = CFileException(cause, path, m_file.errorString());
        }
        return false;
    }
    return true;
}

UINT CFile::Read(void* buffer, UINT count) {
    qint64 got = m_device->read(static_cast<char*>(buffer), count);
    if (got < 0)
        throw CFileException(CauseOf(m_device->error()), m_device->fileName(),
                             m_device->errorString());
    return UINT(got);
}

void CFile::Write(const void* buffer, UINT count) {
    // Any short write is reported as diskFull.
    if (m_device->write(static_cast<const char*>(buffer), count) != qint64(count))
        throw CFileException(CFileException::diskFull, m_device->fileName(),
                             m_device->errorString());
}

// Example: from end with offset -4 on a 10-byte file gives target 6. A negative target throws
// without moving the position.
qint64 CFile::Seek(qint64 offset, SeekPosition from) {
    qint64 target = offset;
    if (from == current)
        target += m_device->pos();
    else if (from == end)
        target += m_device->size();
    if (target < 0 || !m_device->seek(target))
        throw CFileException(CFileException::badSeek, m_device->fileName(),
                             m_device->errorString());
    return target;
}

void CFile::Flush() {
    if (!m_device->flush())
        throw CFileException(CauseOf(m_device->error()), m_device->fileName(),
                             m_device->errorString());
}

void CFile::Remove(const QString& path) {
    QFile f(path);
    if (!f.remove())
        throw CFileException(QFileInfo::exists(path) ? CFileException::accessDenied
                                                     : CFileException::fileNotFound,
                             path, f.errorString());
}

bool CFile::Exists(const QString& path) {
    return QFileInfo::exists(path);
}

QString WriteFailureReason(const QFileDevice& file) {
    // errno is read first because the calls that follow may change it.
    const int code = errno;
    return code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString();
}

bool CommitSaveFile(QSaveFile& file, QString* error) {
    QString reason;
    // Cleared so that a nonzero errno can only come from the flush below.
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        reason = WriteFailureReason(file);
    else if (::fsync(file.handle()) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    if (!reason.isEmpty()) {
        // Cancelling and then committing discards the temporary and leaves the old file untouched.
        file.cancelWriting();
        file.commit(); // removes the temporary
    } else if (!file.commit()) {
        reason = file.errorString();
    }
    if (error)
        *error = reason;
    return reason.isEmpty();
}

QvFileLock::~QvFileLock() {
    // Closing lets go of the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

QvFileLock::State QvFileLock::Lock(int waitMs) {
    // The descriptor stays open across calls, so a later Lock reuses it instead of opening the
    // file again.
    if (m_fd < 0) {
        const QByteArray name = QFile::encodeName(m_path);
        // O_CLOEXEC keeps child processes from inheriting the descriptor and holding the lock
        // after this process ends.
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // One made by another user may be ours to read only; flock needs no more.
        if (m_fd < 0)
            m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return Unavailable;
    }
    // A negative wait counts as zero, which gives one try and then Busy.
    const QDeadlineTimer deadline(std::max(0, waitMs));
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return Held;
        // An interrupted call is retried at once, before the deadline is checked.
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return Unavailable;
        if (deadline.hasExpired())
            return Busy;
        // LOCK_NB never blocks, so waiting is done by polling every 10 ms.
        QThread::msleep(10);
    }
}
