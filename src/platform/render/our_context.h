#pragma once

namespace host {
class GLContext;
}

// Names a GL context and switches between contexts cheaply; records the stage context, the
// context of the game window.

namespace Korva {

struct OurContext {
    host::GLContext* mCocoa = nullptr; // the window layer's context object
    void* mCGL = nullptr;              // the raw context underneath

    // The raw context that was current right after the last `use`.
    static void* gCurGL;

    OurContext() = default;
    explicit OurContext(host::GLContext* cocoa) : mCocoa(cocoa) {}

    bool isNone() const { return !mCocoa && !mCGL; }
    // Makes the context current unless it is the one made current last (or `force`).
    void use(bool force = false) const;
    void use_() const;
    void SetCocoa(host::GLContext* context);

    bool operator==(const OurContext& o) const { return mCocoa == o.mCocoa && mCGL == o.mCGL; }
    bool operator!=(const OurContext& o) const { return !(*this == o); }
    bool operator<(const OurContext& o) const;
};

extern OurContext gStageContext;
// GL version of the stage context, to one decimal.
extern float openGLVersion;

// The current context, such that `UseSavedContext` restores it exactly.
OurContext GetCurrentContext();
void UseSavedContext(const OurContext& context);
const OurContext& GetStageContext();
void UseStageContext();
void SetStageContext(const OurContext& context);

// Forgets the record of the context made current last (the record would otherwise outlive a
// context that is destroyed).
void ForgetLastUsedContext(const OurContext& context);

} // namespace Korva
