#pragma once

#include <QString>

// Opens the programs' help pages (configuration_resources/help/ in the
// program folder). Both programs reach help only through this interface, so
// every help request can be checked in a test with a fake.
class HelpService {
public:
    virtual ~HelpService() = default;

    // A topic is a page name with an optional anchor, such as
    // "ZVK_File_Mouse_Pointer.htm#Mode".
    virtual void showTopic(const QString& topic) = 0;

    // The contents page (index.htm).
    virtual void showContents() = 0;
};
