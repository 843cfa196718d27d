'''python3-dbusmock's logind with one session already there when the name is taken

Parameters: "session" (its id), "uid", "user", "locked" (its LockedHint). A logind that restarts has
its sessions back before it answers anyone, and so does this one.
'''

import dbus

from dbusmock import mockobject
from dbusmock.templates import logind
from dbusmock.templates.logind import *  # noqa: F401,F403 (the names and D-Bus methods of the template)


def load(mock, parameters):
    logind.load(mock, parameters)
    path = mock.AddSession(parameters['session'], 'seat0', dbus.UInt32(parameters['uid']), parameters['user'], True)
    session = mockobject.objects[path]
    session.props['org.freedesktop.login1.Session']['LockedHint'] = dbus.Boolean(parameters.get('locked', False))
