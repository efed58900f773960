/*
 * Gives the ten bookmark items their captions without a time and sets the seek timer's 200 ms
 * interval; starting the timer is left to others.
 */
#include "dvd/app/dvd_bookmark_holder.h"

#include "framework/settings/dvd_bookmark_record.h"

namespace korvel {

DvdBookmarkHolder::DvdBookmarkHolder()
{
    setObjectName(QStringLiteral("Form3"));
    for (int slot = 1; slot <= 10; ++slot)
        menu_.setEmptyCaption(slot, dvdBookmarkCaption(slot, {}));
    seekTimer_.setObjectName(QStringLiteral("seekTimer"));
    seekTimer_.setInterval(SeekRetryMs);
}

}  // namespace korvel
