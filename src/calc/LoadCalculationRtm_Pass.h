#pragma once
// Inside the RTM run only: the feeders of the section being calculated,
// read once for the whole pass over it. The pass's steps (technological
// entries, fed switchboards, lighting, sockets) each walk them, and the
// pass writes only load fields, which do not change which feeders a
// section has. Outside a pass every call reads them afresh.
#include "calc/LoadCalculationSp.h"

#include <QList>

class TRtmPassFiders {
public:
    TRtmPassFiders();
    ~TRtmPassFiders();
    TRtmPassFiders(const TRtmPassFiders&) = delete;
    TRtmPassFiders& operator=(const TRtmPassFiders&) = delete;

    // The feeders of section k of switchboard S (TLoadCalculationSp::SectionFiders).
    static const QList<TLoadCalculationSp::SectionFider>& Of(int shieldId, int section);
};
