#include "platform/Sounds.h"

#include <canberra.h>

#include <system_error>
#include <thread>

namespace {

// One context for the process, opened on first use. It is never destroyed: a
// sound may still be playing on its own thread when the process ends.
ca_context *context()
{
    static ca_context *const shared = [] {
        ca_context *created = nullptr;
        if (ca_context_create(&created) != CA_SUCCESS)
            return static_cast<ca_context *>(nullptr);
        ca_context_change_props(created, CA_PROP_APPLICATION_NAME, "Tolvane", nullptr);
        return created;
    }();
    return shared;
}

const char *eventId(SystemSound sound)
{
    switch (sound) {
    case SystemSound::glass: return "complete";
    case SystemSound::basso: return "dialog-warning";
    }
    return "complete";
}

} // namespace

void playSystemSound(SystemSound sound)
{
    // Opening the context can wait on a sound server and some drivers play
    // synchronously, so the caller never does either.
    try {
        std::thread([id = eventId(sound)] {
            if (ca_context *shared = context())
                ca_context_play(shared, 0, CA_PROP_EVENT_ID, id, nullptr);
        }).detach();
    } catch (const std::system_error &) {
        // No thread to spare: no sound.
    }
}
