package trenchcrowd;

/**
 * The way back from the app's ad layer into the game: a report is a named message for a game
 * object (the ad kit listens as "SDKManager") with one text argument, a JSON object with the
 * members type, param and msg. Any thread may send; the game takes the reports in order at the
 * start of its next frame.
 */
public final class NativeReports {
  private NativeReports() {}

  /** Queues one report for the game; does nothing while no game is listening. */
  public static native void send(String objectName, String message, String argument);

  /** A report of the ad layer to "SDKManager". */
  public static void sendAdReport(String message, String type, String param, String msg) {
    send("SDKManager", message, "{\"type\":\"" + escape(type) + "\",\"param\":\"" + escape(param)
        + "\",\"msg\":\"" + escape(msg) + "\"}");
  }

  private static String escape(String text) {
    StringBuilder out = new StringBuilder();
    for (char c : text.toCharArray()) {
      if (c == '"' || c == '\\') out.append('\\').append(c);
      else if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
      else out.append(c);
    }
    return out.toString();
  }
}
