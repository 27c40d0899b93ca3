/// @file
/// A scriptable source, and a search box that reads its results as a host does.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callback_listener.h"
#include "kivbase/typeahead/search_handle.h"
#include "kivbase/typeahead/typed_result.h"
#include "support/text.h"
#include "support/threads.h"

namespace kiv::test {

using Texts = std::vector<std::string>;
using TextResult = TTypeAheadResult<KIVustring>;

enum class Loading { None, Preload };

/// Reports each of its entries that contains the input. Its data becomes visible by preloading, if it has
/// that.
class Source : public TTypeAheadSource<KIVustring> {
public:
    explicit Source(uint32_t id = 1, Texts entries = {}, Loading loading = Loading::None)
        : TTypeAheadSource(TypeAheadSourceID{id}), m_loading(loading), m_stored(std::move(entries)) {}

    using TTypeAheadSource::AddResult;
    using TTypeAheadSource::DeferSync;
    using TTypeAheadSource::IsCanceled;
    using TTypeAheadSource::OnDataChanged;

    bool HasPreload() const override { return m_loading == Loading::Preload; }
    void Cleanup() override { ++cleanups; }

    void Store(Texts entries) {
        const std::lock_guard guard(m_lock);
        m_stored = std::move(entries);
    }

    /// The inputs searched so far; those of prepare-only searches in brackets.
    Texts Inputs() const { return Copy(m_inputs); }

    /// Stays inside a preload or search until that is cancelled or `released` is set.
    void Block() {
        ++blocked;
        EXPECT_TRUE(Eventually([this] { return IsCanceled() || released; }));
        --blocked;
    }

    [[nodiscard]] bool IsBlocked() {
        return Eventually([this] { return blocked > 0; });
    }

    std::function<void()> duringPreload;
    std::function<void(const std::string& input)> duringSearch;
    std::function<void()> duringPrepare;
    std::atomic<int> preloads = 0, cleanups = 0, blocked = 0;
    std::atomic<bool> released = false;

private:
    bool Preload() override {
        ++preloads;
        m_loaded = Copy(m_stored);
        if (duringPreload) duringPreload();
        return !IsCanceled();
    }

    void Search(const KIVustring& input) override {
        Note(Std(input));
        if (duringSearch) duringSearch(Std(input));
        for (const std::string& entry : HasPreload() ? m_loaded : Copy(m_stored)) {
            if (entry.find(input.view()) != std::string::npos) AddResult(Kiv(entry), "", 0, "", false);
        }
    }

    void PrepareSearch(const KIVustring& input) override {
        Note("[" + Std(input) + "]");
        if (duringPrepare) duringPrepare();
    }

    void Note(const std::string& input) {
        const std::lock_guard guard(m_lock);
        m_inputs.push_back(input);
    }

    Texts Copy(const Texts& texts) const {
        const std::lock_guard guard(m_lock);
        return texts;
    }

    Loading m_loading;
    mutable std::mutex m_lock;
    Texts m_stored, m_inputs;
    Texts m_loaded;  ///< Unguarded: a source never preloads and searches at once.
};

inline constexpr EMsgID kResultsChanged{120};

template <EMsgID Id = kResultsChanged>
class Listener : public CallbackListener {
public:
    explicit Listener(std::function<void()> action)
        : CallbackListener(RegisterLater{}, &kId, 1, 0), m_action(std::move(action)) {
        Register();
    }
    ~Listener() override { UnregisterAndWait(); }

private:
    static constexpr EMsgID kId = Id;

    void OnCallback(EMsgID, const CBDataBase*) override { m_action(); }

    std::function<void()> m_action;
};

/// Looks at the threads that all handles share, which `kivbase` makes in its set-up.
struct Threads {
    static TypeAheadPreloadThread* Preload() { return GetKIVUtilGlobals()->GetTypeAheadPreloadThread(); }
    static TypeAheadSearchThread* Search() { return GetKIVUtilGlobals()->GetTypeAheadSearchThread(); }

    static bool HaveWorkOf(const TypeAheadSearchHandle* handle) {
        return Preload()->HasWorkOf(static_cast<const TypeAheadPreloadObserver*>(handle)) ||
               Search()->HasWorkOf(static_cast<const TypeAheadSearchObserver*>(handle));
    }

    /// No unit of any handle is pending or running, also when a failed set-up made no threads.
    static bool Idle() {
        return (!Preload() || !Preload()->HasWorkOf(nullptr)) && (!Search() || !Search()->HasWorkOf(nullptr));
    }

    static void Settle() {
        // Twice, since each thread may queue work for the other.
        for (int round = 0; round < 2; ++round) {
            Preload()->WaitForCompletion();
            Search()->WaitForCompletion();
        }
    }
};

class Box {
public:
    explicit Box(eSearchThreadingControl control, const std::vector<Source*>& sources = {})
        : m_handle(kResultsChanged, control) {
        TypeAheadSourceAdder adder = m_handle.GetSourceAdder();
        for (Source* source : sources) adder.AddSource(source);
    }

    Texts Read() {
        Texts texts;
        m_sync += 1000;  // Clear of the numbers that a waiting search takes.
        while (const TypeAheadResult* result = m_handle.GetResult(texts.size(), m_sync)) {
            texts.push_back(Std(result->GetDisplayString()));
        }
        return texts;
    }

    Texts Find(const char* input) {
        m_handle.StartSearch(input, true);
        return Read();
    }

    TypeAheadSearchHandle* operator->() { return &m_handle; }

private:
    TypeAheadSearchHandle m_handle;
    uint32_t m_sync = 0;
};

}  // namespace kiv::test
