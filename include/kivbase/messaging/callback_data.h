/// @file
/// The payloads of callback messages.
///
/// The sender owns a payload, usually on its stack, and reads the answers when the send returns. Receivers
/// get a pointer to const and keep it no longer than their call; the `mutable` fields are their answers.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/messaging/ui_event.h"
#include "kivbase/text/ustring.h"
#include "kivbase/text/wstring.h"

/// Before casting a payload to a class, ask that class: `CBDataL::CastIsPossible(data->GetTypeID())`.
class CBDataBase : public KivHeapObject {
public:
    uint32_t GetTypeID() const { return m_typeId; }

protected:
    explicit CBDataBase(uint32_t typeId = 0) : m_typeId(typeId) {}
    CBDataBase(const CBDataBase&) = default;
    CBDataBase& operator=(const CBDataBase&) = default;
    virtual ~CBDataBase() = default;

private:
    uint32_t m_typeId;
};

namespace kiv {

/// Gives a payload class its type id.
template <uint32_t TypeId>
class TypedPayload : public CBDataBase {
public:
    static constexpr bool CastIsPossible(uint32_t typeId) { return typeId == TypeId; }

protected:
    TypedPayload() : CBDataBase(TypeId) {}
};

}  // namespace kiv

class CBDataL : public kiv::TypedPayload<1> {
public:
    explicit CBDataL(int32_t value) : m_value(value) {}

    int32_t m_value;
};

class CBDataLOut : public kiv::TypedPayload<2> {
public:
    explicit CBDataLOut(int32_t value) : m_value(value) {}

    mutable int32_t m_value;
};

class CBData2L : public kiv::TypedPayload<4> {
public:
    CBData2L(int32_t first, int32_t second) : m_first(first), m_second(second) {}

    int32_t m_first;
    int32_t m_second;
};

class CBData2LOut : public kiv::TypedPayload<5> {
public:
    CBData2LOut(int32_t first, int32_t second) : m_first(first), m_second(second) {}

    mutable int32_t m_first;
    mutable int32_t m_second;
};

class CBDataNormal : public kiv::TypedPayload<6> {
public:
    CBDataNormal(int32_t value, const KIVwstring& text, int32_t answer)
        : m_value(value), m_text(text), m_answer(answer) {}

    int32_t m_value;
    KIVwstring m_text;
    mutable int32_t m_answer;
};

/// The two texts stay the sender's.
class CBData_In2wsz_Out1L : public kiv::TypedPayload<8> {
public:
    CBData_In2wsz_Out1L(KivWChar* first, KivWChar* second, int32_t answer)
        : m_first(first), m_second(second), m_answer(answer) {}

    KivWChar* m_first;
    KivWChar* m_second;
    mutable int32_t m_answer;
};

/// Asks for the text of an attribute; `m_value` stays empty when nobody answers. The name is not copied.
class CBDataGetAttr : public kiv::TypedPayload<9> {
public:
    CBDataGetAttr(const KIVustring& type, const char* name) : m_type(type), m_name(name) {}

    KIVustring m_type;
    const char* m_name;
    mutable KIVustring m_value;
};

class CBDataUIMsg : public kiv::TypedPayload<10> {
public:
    explicit CBDataUIMsg(int32_t uiEvent, int32_t param = 0, const KIV_POINT& point = {})
        : m_event(uiEvent), m_param(param), m_point(point) {}

    /// For the host's event queue; the libraries never call it.
    virtual void OnEnqueue(bool) const {}

    int32_t m_event;  ///< An `eKivEventType`.
    int32_t m_param;
    KIV_POINT m_point;
    int32_t m_reserved = 0;
};
