#pragma once

namespace platform {

class UIComponent;

// A component that holds an ordered list of elements: groups and skinnable containers.
class IVisualElementContainer {
public:
    virtual ~IVisualElementContainer() = default;
    virtual int numElements() const = 0;
    virtual UIComponent* getElementAt(int index) const = 0;
    virtual int getElementIndex(const UIComponent* element) const = 0;
    virtual UIComponent* addElement(UIComponent* element) = 0;
    virtual UIComponent* addElementAt(UIComponent* element, int index) = 0;
    virtual UIComponent* removeElement(UIComponent* element) = 0;
    virtual UIComponent* removeElementAt(int index) = 0;
    virtual void removeAllElements() = 0;
    virtual void setElementIndex(UIComponent* element, int index) = 0;
};

} // namespace platform
