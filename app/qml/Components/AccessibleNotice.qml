import QtQuick
import Quorvale

// A line a screen reader says as it appears, while the keys stay where they are: a notification
// to the reader, shown while it has text. A new name or description of the control with the keys
// would not be said on this Qt, whose bridge hands the reader the control in place of the text.
AccessibleNoticeItem {
    Accessible.role: Accessible.Notification
    Accessible.name: text
}
