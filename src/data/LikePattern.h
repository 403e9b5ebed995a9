#pragma once

#include <QString>

namespace tervix {

// Patterns for `LIKE ? ESCAPE '\'`, in which whatever the user typed stands for itself: a "%", a
// "_" or a "\" typed in a filter is that character, never a wildcard ("50%" finds "50% OFF" and
// not "500").
namespace like {

QString escaped(const QString& text);
// Texts that begin with `prefix`.
QString prefix(const QString& prefix);

} // namespace like
} // namespace tervix
