#pragma once

#include "platform/core/Value.h"

namespace platform {

class Object;

// Process-wide anchors of the running application. The shell sets the application object
// once it exists; views reach it through their parentApplication. A Qt-backed application
// is only tracked, so the anchor reads null once the application is gone.
class FlexGlobals {
public:
    static Object* topLevelApplication() { return app().asObject(); }
    static void setTopLevelApplication(Object* application) { app() = Value::tracked(application); }

private:
    static Value& app()
    {
        static Value v = Value::null();
        return v;
    }
};

} // namespace platform
