#include "kivbase/files/file_handle.h"

#include "kivbase/files/line_reader.h"

CKivFileHandleBase::CKivFileHandleBase(KIVustring path, eAccessMode access, eBinaryMode binary,
                                       uint32_t flags, CKivFileOptions* options)
    : m_path(path), m_accessMode(access), m_binaryMode(binary), m_flags(flags) {
    // The handle may move to another thread than the caller's string.
    m_path.ThreadReadyMe();
    if (options && options->m_readBufferSize != 0) m_readAheadSize = options->m_readBufferSize;
}

CKivFileHandleBase::~CKivFileHandleBase() = default;

bool CKivFileHandleBase::LockBytes(unsigned int, bool, bool) {
    return false;
}

KivLong CKivFileHandleBase::StopRead() {
    return 0;
}

KivLong CKivFileHandleBase::StopWrite() {
    return 0;
}

char* CKivFileHandleBase::ReadLine(char* buffer, uint32_t size) {
    return kiv::LineReader(*this, m_readLineBuffer, m_readLinePos, m_readAheadSize).Read(buffer, size);
}

KivWChar* CKivFileHandleBase::ReadLine(KivWChar* buffer, uint32_t size) {
    return kiv::LineReader(*this, m_readLineBufferW, m_readLinePos, m_readAheadSize).Read(buffer, size);
}

void CKivFileHandleBase::ResetReadLineBuffer() {
    m_readLineBuffer.SetCount(0);
    m_readLineBufferW.SetCount(0);
    m_readLinePos = 0;
}
