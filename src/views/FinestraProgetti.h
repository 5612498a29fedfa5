#pragma once

namespace platform {
class Panel;
class UIComponent;
}

namespace views {

// The panel "Progetti di TOLV" of both variants' project menus: 500 wide, 30 from the top and
// the bottom, centred, white, with `content` inside and a drop shadow of the given opacity
// and blur beneath. The menu gives it its id and holds it.
platform::Panel* makeFinestraProgetti(platform::UIComponent* content, double shadowAlpha, double shadowBlur);

} // namespace views
