/// @file
/// A list of numbered map points, such as a trip's stops. The host supplies the lists.
#pragma once

#include "kivbase/core/heap.h"

class KIVBASE_API NumberedPointList : public KivHeapObject {
public:
    virtual ~NumberedPointList();

    virtual int GetCount() const = 0;

    /// In millionths of a degree; false for a bad index.
    virtual bool GetPoint(int index, KivLong& longitude, KivLong& latitude) const = 0;

    /// The number that is shown beside a point.
    virtual int GetNumber(int index) const = 0;

    /// By default nothing is selected, which is -1, and nothing can be.
    virtual int GetSelectedIndex() const;
    virtual bool SetSelectedIndex(int index);

    /// For lists that change on another thread. By default there is no lock.
    virtual void LockList() const;
    virtual void UnlockList() const;
};
