# The account, sync and sharing settings: the sign-in form, the account card, the Sync and
# Privacy & Sharing tabs and the partner cards.
target_sources(quorvale_app PRIVATE
    account/accountui.cpp account/accountui.h
    account/incominginvitecontroller.cpp account/incominginvitecontroller.h
    account/invitecardcontroller.cpp account/invitecardcontroller.h
    account/partnercardcontroller.cpp account/partnercardcontroller.h
    account/partnercardsmodel.cpp account/partnercardsmodel.h
    account/privacytabcontroller.cpp account/privacytabcontroller.h
    account/signedincardcontroller.cpp account/signedincardcontroller.h
    account/signinformcontroller.cpp account/signinformcontroller.h
    account/synctabcontroller.cpp account/synctabcontroller.h
)
