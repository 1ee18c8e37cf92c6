"""Runs Orca, the screen reader, for a test: with the test's settings and
its speech written to a file, as there is no sound device to speak on.

    python3 run_orca.py SETTINGS_FOLDER SPEECH_LOG

Orca's own launcher (/usr/bin/orca) will not run beside another Orca of the
same user, and names its process "orca", so that a user's own Orca would not
start while the test's runs; this runs Orca's main loop without either, and
any number of tests can run side by side. Orca logs every utterance to its
"speech" log, kept for its own regression tests; here that log goes to
SPEECH_LOG, a line each, flushed as it is written.
"""

import logging
import sys

from orca import orca

settings_folder, speech_log = sys.argv[1:3]

handler = logging.FileHandler(speech_log, mode="w", encoding="utf-8")
handler.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(handler)

# No synthesizer (the log is all that is heard), no braille display, no
# sounds, and no key echo: the log holds what Orca says of the program.
orca.getSettingsManager().activate(
    settings_folder,
    {
        "speechServerFactory": None,
        "enableBraille": False,
        "enableSound": False,
        "enableKeyEcho": False,
    },
)
sys.exit(orca.main())
