#pragma once

#include <QString>

namespace tervix {

// A phone as the client lists show it, through the number pattern "(##)####-####": a phone
// that is a whole number has its digits written into the pattern from the right (the last four
// after the dash, four before them, the rest inside the parentheses, which stay empty when
// there is nothing left); leading zeros are lost, as the number has none. A phone that is not a
// whole number ("(11) 3456-7890", "") is shown as stored.
QString phoneThroughPattern(const QString& phone);

} // namespace tervix
