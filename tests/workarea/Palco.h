#pragma once

// A stage for one view on its own: a window, the view as its root component, one layout pass.

#include "platform/components/core/LayoutManager.h"
#include "platform/components/core/UIComponent.h"

#include <QCoreApplication>
#include <QWidget>

#include <functional>

namespace workarea {

template <class V> struct Palco {
    QWidget window;
    V* vista;
    // `prima` runs on the new view before it is first shown.
    explicit Palco(QSize size = QSize(1024, 700), const std::function<void(V*)>& prima = {}) : vista(new V(&window))
    {
        if (prima)
            prima(vista);
        window.resize(size);
        vista->initialize();
        vista->setLayoutBoundsSize(size.width(), size.height());
        window.show();
        aggiorna();
    }
    static void aggiorna()
    {
        platform::LayoutManager::instance()->validateNow();
        QCoreApplication::processEvents();
        platform::LayoutManager::instance()->validateNow();
    }
};

} // namespace workarea
