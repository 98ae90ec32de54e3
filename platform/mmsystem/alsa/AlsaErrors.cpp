/*
 * Sorts negative errno values twice: into the result code a caller sees, and into whether the
 * device itself is lost.
 */
#include "AlsaErrors.h"

#include <cerrno>

namespace mm::alsa {

MMRESULT ResultOfAlsaError(int error) {
    // Tested first, so the switch below sees only errors that leave the device open.
    if (MeansDeviceGone(error)) return MMSYSERR_NODRIVER;
    switch (-error) {
    case 0:
        return MMSYSERR_NOERROR;
    // Gives the same code as a lost device, but MeansDeviceGone denies it, so the handle is kept.
    case ENOENT:
        return MMSYSERR_NODRIVER;
    case EINVAL:
    case ERANGE:
        return MMSYSERR_INVALPARAM;
    case EBUSY:
        return MMSYSERR_ALLOCATED;
    case ENOMEM:
        return MMSYSERR_NOMEM;
    case EACCES:
    case EPERM:
        return MMSYSERR_NOTENABLED;
    case ENOSYS:
    case ENOTTY:
    case EOPNOTSUPP:
        return MMSYSERR_NOTSUPPORTED;
    case EAGAIN:
        return MMSYSERR_HANDLEBUSY;
    default:
        return MMSYSERR_ERROR;
    }
}

bool MeansDeviceGone(int error) {
    switch (-error) {
    case ENODEV:
    case ENXIO:
    case EIO:
    case EBADFD:
    case EPIPE:
    case ECONNREFUSED:
    case ECONNRESET:
    case ESHUTDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace mm::alsa
