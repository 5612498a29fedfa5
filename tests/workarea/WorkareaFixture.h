#pragma once

// The project work area as the user reaches it: the full application on the offscreen
// screen, the real climate-data service on a loopback port, Login, then "NUOVO PROGETTO".

#include "app/AppFixture.h"

#include "views/AreaDiLavoro.h"
#include "views/ImpostazioniProgetto.h"
#include "views/Login.h"
#include "views/MenuFile.h"
#include "views/ParametriClimatici.h"

#include "dati/Dati.h"
#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"

#include "platform/collections/ArrayList.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/grid/DataGrid.h"
#include "platform/components/grid/GridItemRenderer.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ButtonBarButton.h"
#include "platform/components/lists/ComboBox.h"
#include "platform/components/lists/TabBar.h"
#include "platform/components/navigation/ViewNavigator.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace workarea {

using namespace platform;
using apptest::click;
using apptest::settle;

inline views::AreaDiLavoro* areaDiLavoro(apptest::App& a)
{
    return dynamic_cast<views::AreaDiLavoro*>(a.active());
}

// From the login screen (or the project menu) to a new project's work area.
inline views::AreaDiLavoro* nuovoProgetto(apptest::App& a)
{
    if (auto* login = dynamic_cast<views::Login*>(a.active()))
        click(login->pulsanteLogin());
    auto* menu = dynamic_cast<views::MenuFile*>(a.active());
    if (!menu)
        return nullptr;
    click(menu->pulsanteNuovoProgetto());
    settle();
    return areaDiLavoro(a);
}

inline ButtonBarButton* scheda(views::AreaDiLavoro* area, int i)
{
    return area->tabBar()->buttonAt(i);
}

inline QList<bool> schedeAbilitate(views::AreaDiLavoro* area)
{
    QList<bool> out;
    for (int i = 0; i < 4; ++i)
        out << scheda(area, i)->enabled();
    return out;
}

// Chooses a tab as the user does, with a click on its button.
inline void scegliScheda(views::AreaDiLavoro* area, int i)
{
    click(scheda(area, i));
    settle();
}

template <class V> V* vistaAttiva(views::AreaDiLavoro* area)
{
    return dynamic_cast<V*>(area->navigatoreAreaDiLavoro()->activeView());
}

// Types into a text input as a user: focus, then keystrokes.
inline void digita(TextInput* input, const QString& text)
{
    input->lineEdit()->setFocus();
    QTest::keyClicks(input->lineEdit(), text);
    settle();
}

// Picks the item of a chooser whose label is `label`, as the user does in the drop-down.
inline bool scegli(ComboBox* combo, const QString& label)
{
    for (int i = 0; i < combo->length(); ++i) {
        if (combo->itemToLabel(combo->getItemAt(i)) == label) {
            QComboBox* qc = combo->comboBox();
            qc->showPopup();
            QAbstractItemView* view = qc->view();
            if (!QTest::qWaitForWindowExposed(view->window()))
                return false;
            view->scrollTo(view->model()->index(i, 0));
            const QRect r = view->visualRect(view->model()->index(i, 0));
            if (view->viewport()->rect().contains(r.center()))
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
            settle();
            if (combo->selectedIndex() == i)
                return true;
            // A drop-down that does not fit the screen: the user types the name instead.
            qc->hidePopup();
            QLineEdit* edit = combo->textInput();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, label);
            QTest::keyClick(edit, Qt::Key_Return);
            settle();
            return combo->selectedIndex() == i;
        }
    }
    return false;
}

// The text a grid shows in a cell.
inline QString cella(DataGrid* grid, int row, int column)
{
    GridItemRenderer* r = grid->rendererAt(row, column);
    return r ? r->label() : QStringLiteral("<none>");
}

} // namespace workarea
