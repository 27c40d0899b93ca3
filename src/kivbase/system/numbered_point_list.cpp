#include "kivbase/system/numbered_point_list.h"

NumberedPointList::~NumberedPointList() = default;

int NumberedPointList::GetSelectedIndex() const {
    return -1;
}

bool NumberedPointList::SetSelectedIndex(int) {
    return false;
}

void NumberedPointList::LockList() const {}

void NumberedPointList::UnlockList() const {}
