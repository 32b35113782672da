#pragma once
// What a merge did, written short for the tables of the merges' tests:
// "kind key.field before>after (side kept)", the side only where the merge chose one.

#include "shared/core/recordmerge.h"

#include <QStringList>
#include <functional>

namespace testsupport {

// keyname writes a record's key as the table writes it; without it, the key as it is.
QStringList shortevents(const QList<shared::merge::Event> &events,
                        const std::function<QString(const QString &key)> &keyname = {});

} // namespace testsupport
