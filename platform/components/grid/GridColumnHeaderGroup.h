#pragma once

#include "platform/components/core/UIComponent.h"
#include "platform/components/grid/DataGrid.h"

namespace platform {

// The header row of a DataGrid: each column's header text over the column, in this
// component's own text styles (a style rule can reach it as a descendant of the grid).
class GridColumnHeaderGroup : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit GridColumnHeaderGroup(DataGrid* grid = nullptr);

    DataGrid* grid() const { return m_grid; }
    int columnCount() const;
    QString headerTextAt(int column) const;
    // Where the header of a column lies, in this component's coordinates.
    QRectF headerBounds(int column) const;
    double preferredHeaderHeight() const;

protected:
    void measure() override;
    void paintEvent(QPaintEvent* e) override;
    void styleChanged(const QString& name) override;

private:
    QPointer<DataGrid> m_grid;
};

} // namespace platform
