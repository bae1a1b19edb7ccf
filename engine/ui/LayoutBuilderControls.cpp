#include "engine/ui/LayoutBuilder.h"

RectTransform& LayoutBuilder::ChildrenParent(RectTransform& rect) {
    return rect;
}

void LayoutBuilder::BuildControl(LayoutFieldReader& reader, const std::string&, const std::string& type,
                                 RectTransform&, const UiStyle&) {
    reader.Fail("Type", "'" + type + "' cannot be built");
}
