#pragma once

#include "views/ParametriClimaticiCaption.h"

namespace views {

// A caption cell of the outdoor table `parametriEsterni`, its caption 5 units from the top.
class ParametriClimaticiInnerClass0 : public ParametriClimaticiCaption {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ParametriClimaticiInnerClass0(QWidget* parent = nullptr);
    ~ParametriClimaticiInnerClass0() override;
};

} // namespace views
