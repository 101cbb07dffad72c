#pragma once

#include <QList>
#include <algorithm>

// Weekdays and reminder times are stored ascending and each once, whatever order they were picked in.
template<typename T> [[nodiscard]] QList<T> sortedDistinct(QList<T> values)
{
    std::sort(values.begin(), values.end());
    values.resize(std::distance(values.begin(), std::unique(values.begin(), values.end())));
    return values;
}
