#include "datedetector.h"

DateDetector::~DateDetector() = default;
