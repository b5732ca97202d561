#pragma once

// INI profile-file access: read and write one key of one section.
