/*
 * Anchors the abstract detector's destructor in a single translation unit.
 */
#include "platform/datedetection/datedetector.h"

DateDetector::~DateDetector() = default;
