/*
 * Opens a drive or disc image through libcdio and owns the resulting pointer until it is moved,
 * ejected or closed. The constructor runs initialize() first, then picks a libcdio driver from the
 * file's kind and, for images, its suffix. A source that cannot be opened leaves the pointer null,
 * which isOpen() and get() show.
 */
#include "platform/desktop/cdio_handle.h"

#include "platform/desktop/cdio_functions.h"

#include <QFile>
#include <QFileInfo>
#include <cdio/logging.h>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace korvel {

namespace {

void dropLogMessage(cdio_log_level_t, const char *) {}

}  // namespace

void CdioHandle::initialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        cdio().cdio_log_set_handler(dropLogMessage);
        cdio().cdio_init();
    });
}

CdioHandle::CdioHandle(const QString &source)
{
    initialize();
    const QByteArray path = QFile::encodeName(source);
    struct stat st {};
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0)
        return;
    if (S_ISBLK(st.st_mode)) {
        cdio_ = cdio().cdio_open(path.constData(), DRIVER_DEVICE);
        return;
    }
    if (!S_ISREG(st.st_mode))
        return;
    // Set before the suffix is looked at, so a regular file with another suffix is an image that
    // is not open.
    image_ = true;
    const QString suffix = QFileInfo(source).suffix().toLower();
    if (suffix == QLatin1String("cue") || suffix == QLatin1String("bin"))
        cdio_ = cdio().cdio_open(path.constData(), DRIVER_BINCUE);
    else if (suffix == QLatin1String("toc"))
        cdio_ = cdio().cdio_open(path.constData(), DRIVER_CDRDAO);
    else if (suffix == QLatin1String("nrg"))
        cdio_ = cdio().cdio_open(path.constData(), DRIVER_NRG);
}

CdioHandle::~CdioHandle()
{
    close();
}

CdioHandle::CdioHandle(CdioHandle &&other) noexcept
    : cdio_(std::exchange(other.cdio_, nullptr)), image_(other.image_)
{
}

CdioHandle &CdioHandle::operator=(CdioHandle &&other) noexcept
{
    // Without this test a self-move would destroy the source and keep a null pointer.
    if (this != &other) {
        close();
        cdio_ = std::exchange(other.cdio_, nullptr);
        image_ = other.image_;
    }
    return *this;
}

bool CdioHandle::eject()
{
    if (!cdio_ || image_)
        return false;
    // On success libcdio frees the handle and clears the pointer itself.
    const driver_return_code_t rc = cdio().cdio_eject_media(&cdio_);
    // Covers a success that left the pointer set. A failed eject leaves the handle open.
    if (cdio_ && rc == DRIVER_OP_SUCCESS)
        close();
    return rc == DRIVER_OP_SUCCESS;
}

void CdioHandle::close()
{
    if (cdio_)
        cdio().cdio_destroy(cdio_);
    // Nulling lets the destructor call close() again harmlessly.
    cdio_ = nullptr;
}

}  // namespace korvel
