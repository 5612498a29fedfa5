#pragma once

#include "views/ParametriClimaticiCaption.h"

namespace views {

// A caption cell of the indoor table `parametriInterni`, its caption 7 units from the top.
class ParametriClimaticiInnerClass1 : public ParametriClimaticiCaption {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ParametriClimaticiInnerClass1(QWidget* parent = nullptr);
    ~ParametriClimaticiInnerClass1() override;
};

} // namespace views
